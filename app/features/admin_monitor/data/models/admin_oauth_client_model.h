#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

// One AI app registered with the platform's OAuth server. Only these fields are read: a
// secret or token the answer carries is never kept.
struct AdminOAuthClientModel final
{
    QString id{};
    QString clientId{};
    QString clientName{};
    QStringList redirectUris{};
    std::optional<QDateTime> createdAt{};

    // Throws ModelFormatError when "redirectUris" is there and no list.
    static AdminOAuthClientModel fromMap(const nlohmann::ordered_json &map);

    // The hosts the app returns to (a custom scheme's name where there is no host), each
    // once in the order first seen; addresses that do not parse are left out.
    QStringList redirectHosts() const;

    bool operator==(const AdminOAuthClientModel &) const = default;
};

// The people connected right now through one AI app.
struct AiConnectionCountModel final
{
    QString clientName{};
    qint64 users = 0;

    // Throws ModelFormatError when "users" is there and no number.
    static AiConnectionCountModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AiConnectionCountModel &) const = default;
};

// One page of registered apps, with the connections of the moment.
struct AdminOAuthClientsPageModel final
{
    std::vector<AdminOAuthClientModel> items{};
    std::vector<AiConnectionCountModel> connections{};
    qint64 total = 0;
    bool hasMore = false;

    // Throws ModelFormatError when the answer is no object, a list is of another kind or
    // "total" is no number.
    static AdminOAuthClientsPageModel fromMap(const nlohmann::ordered_json &map);
};

}  // namespace vorna
