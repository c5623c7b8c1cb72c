/*
 * Turns a server object into a subscription and tests whether it is a live alert for a given price
 * or place.
 */
#include "subscription_model.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

SubscriptionModel SubscriptionModel::fromMap(const ordered_json &map)
{
    SubscriptionModel model;
    model.id = json_read::text(map, "_id");
    model.kind = json_read::text(map, "kind");
    model.scope = json_read::object(map, "scope");
    // A subscription without a state counts as active, so it passes isActiveOrFulfilled.
    model.state = json_read::textOr(map, "state", QStringLiteral("active"));
    return model;
}

bool SubscriptionModel::isActiveOrFulfilled() const
{
    return state == u"active" || state == u"fulfilled";
}

bool SubscriptionModel::matchesNocPrice(const QString &fuel, qint64 nocLocationId) const
{
    if (kind != u"noc_price" || !isActiveOrFulfilled())
        return false;
    // The key has to be present: a scope without "fuel" does not match, even when the fuel asked
    // for is empty.
    if (!json_read::member(scope, "fuel") || json_read::text(scope, "fuel") != fuel)
        return false;
    // Compared as text, so a stored 7 and a stored "7" both match location 7.
    return json_read::member(scope, "nocLocationId") &&
           json_read::text(scope, "nocLocationId") == QString::number(nocLocationId);
}

bool SubscriptionModel::matchesAreaOrNocLabel(const QString &label) const
{
    return kind == u"area_availability" && isActiveOrFulfilled() &&
           json_read::text(scope, "label") == label;
}

}  // namespace vorna
