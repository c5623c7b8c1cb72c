#pragma once

#include "core/notifications/notification_target.h"

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One entry of the inbox.
struct NotificationModel final
{
    bool seen = false;
    QString id;
    QString notification;  // the text shown
    QString notificationType;
    QDateTime createdAt;                        // UTC
    std::optional<QString> audience;            // a wire name
    QByteArray data = QByteArrayLiteral("{}");  // the data map, as compact JSON

    // Lenient: missing fields take their defaults; an unreadable or missing "createdAt"
    // is the current time.
    static NotificationModel fromMap(const nlohmann::ordered_json &map);
    // The same keys, "createdAt" as ISO 8601 in UTC.
    nlohmann::ordered_json toMap() const;

    // What a tap opens: the data with the entry's own type and audience over it.
    const NotificationTarget &target() const { return m_target; }
    // Derives the target again after data, type or audience changed.
    void updateTarget();

    bool operator==(const NotificationModel &) const = default;

private:
    NotificationTarget m_target;
};

// One page of the inbox as the server sends it.
struct NotificationPageResult final
{
    std::vector<NotificationModel> items;
    int page = 1;
    bool hasMore = false;
};

}  // namespace vorna
