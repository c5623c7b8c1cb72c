#pragma once

#include <QString>

#include <optional>
#include <span>

namespace vorna {

// The role a notification is meant for, in the order fromWire tests them.
enum class NotificationAudience { customer, agent, merchant, admin };

// What tapping a notification opens; what each opens in each role is the opener's.
enum class NotificationTap {
    order,
    claim,
    businessClaims,
    supportThread,
    adminSupport,
    stock,
    customers,
    credit,
    employer,
    staff,
    home,
    nocPrices,
    demandHotspots,
    coverageQueue,
    systemHealth,
    none,
};

namespace notification_audience {

// The server's name: "customer", "agent", "merchant", "admin".
QString wire(NotificationAudience audience);
// The audience whose wire name equals text exactly; none for anything else.
std::optional<NotificationAudience> fromWire(const QString &text);
// "NotificationAudience." and the value's name.
QString debugName(NotificationAudience audience);

// The audience of the active role, from the identity's status (the active role without
// the administrator flag) and its role with the flag: agent while the status is member,
// else admin, merchant, agent or customer as the role says (customer when it names none).
NotificationAudience current(const QString &status, const QString &userTypeAsString);

}  // namespace notification_audience

// One row of the catalogue of notification types: the server's type name, the role it is
// meant for (none: every role) and what a tap opens. Its icon is the inbox's
// (notification_kind.h).
struct NotificationCatalogRow final
{
    QString type;
    std::optional<NotificationAudience> audience;
    NotificationTap tap = NotificationTap::none;

    bool operator==(const NotificationCatalogRow &) const = default;
};

// The catalogue in its order: a type sent to several audiences has a row for each.
std::span<const NotificationCatalogRow> notificationCatalog();

// The first row of type whose audience equals audience (none matches none), else the
// first row of type; none when no row has the type. Types compare exactly.
std::optional<NotificationCatalogRow>
notificationKindFor(const QString &type, std::optional<NotificationAudience> audience);

}  // namespace vorna
