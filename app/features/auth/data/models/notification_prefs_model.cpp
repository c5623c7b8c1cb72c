/*
 * Parses the notification switches and derives changed copies. The JSON is nested while the model
 * is flat: "quietHours" supplies three fields and "channels" one, the others come from the top
 * level.
 */
#include "notification_prefs_model.h"

#include "core/network/json_read.h"

namespace vorna {

NotificationPrefsModel NotificationPrefsModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json &quietHours = json_read::object(map, "quietHours");
    // A default-built model supplies the fallback times, so they are set only in the header. With
    // "quietHours" as {"enabled": true, "start": "23:30"}, quiet hours are on from "23:30" to
    // "07:00".
    const NotificationPrefsModel fallback;
    return {
        .orderStatus = json_read::unlessFalse(map, "orderStatus"),
        .priceChange = json_read::unlessFalse(map, "priceChange"),
        .areaAvailability = json_read::unlessFalse(map, "areaAvailability"),
        .promotions = json_read::unlessFalse(map, "promotions"),
        .billing = json_read::unlessFalse(map, "billing"),
        .quietHoursEnabled = json_read::trueOnly(quietHours, "enabled"),
        .quietHoursStart = json_read::textOr(quietHours, "start", fallback.quietHoursStart),
        .quietHoursEnd = json_read::textOr(quietHours, "end", fallback.quietHoursEnd),
        .emailChannel = json_read::unlessFalse(json_read::object(map, "channels"), "email"),
        .marketingEmail = json_read::unlessFalse(map, "marketingEmail"),
    };
}

NotificationPrefsModel NotificationPrefsModel::copyWith(const Changes &changes) const
{
    // value_or tests presence, not truth: an explicit false in changes.billing turns off a switch
    // that was on, while an absent one leaves it on.
    return {
        .orderStatus = changes.orderStatus.value_or(orderStatus),
        .priceChange = changes.priceChange.value_or(priceChange),
        .areaAvailability = changes.areaAvailability.value_or(areaAvailability),
        .promotions = changes.promotions.value_or(promotions),
        .billing = changes.billing.value_or(billing),
        .quietHoursEnabled = changes.quietHoursEnabled.value_or(quietHoursEnabled),
        .quietHoursStart = changes.quietHoursStart.value_or(quietHoursStart),
        .quietHoursEnd = changes.quietHoursEnd.value_or(quietHoursEnd),
        .emailChannel = changes.emailChannel.value_or(emailChannel),
        .marketingEmail = changes.marketingEmail.value_or(marketingEmail),
    };
}

}  // namespace vorna
