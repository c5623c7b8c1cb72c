#pragma once

#include "notification_catalog.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// What a notification is about and whom it is for, read from its data.
struct NotificationTarget final
{
    QString notificationType;  // "" when absent
    std::optional<NotificationAudience> audience;
    std::optional<QString> orderId;
    std::optional<QString> claimId;
    std::optional<QString> dealerId;
    std::optional<QString> supportThreadId;
    // "customer_admin", "merchant_admin" or another kind of conversation.
    std::optional<QString> supportThreadKind;

    // From a map of string keys, each value in its text form; a missing value, "" and
    // "null" count as absent, an audience that is no wire name as none.
    static NotificationTarget fromPush(const nlohmann::ordered_json &map);

    // The catalogue row of the type and the audience; none for an unknown type.
    std::optional<NotificationCatalogRow> kind() const;
    // The audience named, else the audience of the type's first row, else none.
    std::optional<NotificationAudience> effectiveAudience() const;
    // A reply in a customer's conversation with the platform opens in every role.
    bool opensInAnyRole() const;

    bool operator==(const NotificationTarget &) const = default;
};

}  // namespace vorna
