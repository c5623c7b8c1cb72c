#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One sign-in of the account (a session family): an app on a device, a watch or a
// connected AI app.
struct SessionModel final
{
    QString familyId{};
    QDateTime firstSeenAt{};
    std::optional<QDateTime> lastUsedAt{};
    QString deviceKind = QStringLiteral("phone");
    // The AI app's name, for "ai" families.
    std::optional<QString> clientName{};

    bool isWatch() const { return deviceKind == u"watch"; }
    bool isAi() const { return deviceKind == u"ai"; }

    // Lenient: a missing or unreadable first sighting is now (the app's clock).
    static SessionModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const SessionModel &) const = default;
};

// One page of the sessions list.
struct SessionsSlice final
{
    std::vector<SessionModel> items{};
    int total = 0;
    bool hasMore = false;

    bool operator==(const SessionsSlice &) const = default;
};

// The "items" of an answer; elements that are not objects are skipped.
std::vector<SessionModel> sessionItemsOf(const nlohmann::ordered_json &answer);
// A page: "total" (the number of items when absent) and "hasMore" (true only when true).
SessionsSlice sessionsSliceOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
