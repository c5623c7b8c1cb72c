/*
 * Reads a push payload into a target and answers questions about it from the catalogue. Absent
 * fields stay empty, and the type and audience together select the row.
 */
#include "notification_target.h"

#include "core/network/json_read.h"

namespace vorna {

namespace {

std::optional<QString> presentText(const nlohmann::ordered_json &map, const char *key)
{
    const QString value = json_read::text(map, key);
    // A payload may carry the word "null" as text; counting it as absent keeps it from being used
    // as an id.
    if (value.isEmpty() || value == QLatin1String("null"))
        return std::nullopt;
    return value;
}

}  // namespace

NotificationTarget NotificationTarget::fromPush(const nlohmann::ordered_json &map)
{
    NotificationTarget target;
    target.notificationType = presentText(map, "notificationType").value_or(QString());
    if (const std::optional<QString> audience = presentText(map, "audience"))
        target.audience = notification_audience::fromWire(*audience);
    target.orderId = presentText(map, "orderId");
    target.claimId = presentText(map, "claimId");
    target.dealerId = presentText(map, "dealerId");
    target.supportThreadId = presentText(map, "supportThreadId");
    target.supportThreadKind = presentText(map, "supportThreadKind");
    return target;
}

std::optional<NotificationCatalogRow> NotificationTarget::kind() const
{
    return notificationKindFor(notificationType, audience);
}

// The payload's own audience wins; otherwise the row found by type alone supplies it, and an
// unknown type gives none.
std::optional<NotificationAudience> NotificationTarget::effectiveAudience() const
{
    if (audience)
        return audience;
    if (const std::optional<NotificationCatalogRow> first =
            notificationKindFor(notificationType, {}))
        return first->audience;
    return std::nullopt;
}

bool NotificationTarget::opensInAnyRole() const
{
    const std::optional<NotificationCatalogRow> row = kind();
    // All conditions must hold: a customer_admin thread without its id stays bound to its role.
    return row && row->tap == NotificationTap::supportThread && supportThreadId &&
           supportThreadKind == QLatin1String("customer_admin");
}

}  // namespace vorna
