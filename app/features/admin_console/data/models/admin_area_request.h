#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// What the platform knows of coverage where a request was made.
enum class AreaCoverage { noDealer, blockedDealer, covered, unknown };

// A customer's request for service where no merchant covers them, as the administrator
// triages it. Text fields take the text form of any value; a missing coverage, or one the
// app does not know, is unknown.
struct AdminAreaRequest final
{
    QString id{};
    QString area{};
    QString contactName{};
    QString contactPhone{};
    AreaCoverage coverage = AreaCoverage::unknown;
    // None when missing or not an ISO 8601 text.
    std::optional<QDateTime> createdAt{};

    static AdminAreaRequest fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminAreaRequest &) const = default;
};

// The triage statuses, in the order of the page's tabs.
inline const QString kAreaRequestStatuses[] = {QStringLiteral("new"), QStringLiteral("seen"),
                                               QStringLiteral("done")};

// The status a request of status moves to with its card's button: new to seen, seen to
// done, done back to new.
QString nextAreaRequestStatus(const QString &status);

// An answer's "items": not a list gives none; an element that is no object fails
// (ModelFormatError), as does an answer that is no object.
std::vector<AdminAreaRequest> adminAreaRequestsOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
