/*
 * Turns one customer object of the server's answer into a CustomerModel, with a few fields read by
 * rules of their own.
 */
#include "customer_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The text form of the first of the keys that is present and not null; "" when none is.
QString firstText(const nlohmann::ordered_json &map, const char *key, const char *fallbackKey)
{
    // Only a missing or null key leads on to the next: {"id": null, "_id": "c1"} gives "c1", while
    // an "id" of "" is taken as it is.
    for (const char *name : {key, fallbackKey}) {
        const nlohmann::ordered_json *value = json_read::member(map, name);
        if (value && !value->is_null())
            return jsonText(*value);
    }
    return {};
}

std::optional<QDateTime> lastOrderOf(const nlohmann::ordered_json &map)
{
    // Missing and null end here, so that only a real value is turned into text and parsed as a
    // date.
    const nlohmann::ordered_json *value = json_read::member(map, "lastOrderAt");
    if (!value || value->is_null())
        return std::nullopt;
    return parseUtcFromApi(jsonText(*value));
}

}  // namespace

CustomerModel CustomerModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Both own prices sit one level down, in "customPricing", not beside the name and phone.
    const nlohmann::ordered_json &pricing = object(map, "customPricing");
    return {.id = firstText(map, "id", "_id"),
            .phone = text(map, "phone"),
            .name = text(map, "name"),
            .address = text(map, "address"),
            .pinned = trueOnly(map, "pinned"),
            .isReseller = trueOnly(map, "isReseller"),
            .gasPrice = truncatedInteger(pricing, "gasPrice"),
            .deliveryFee = truncatedInteger(pricing, "deliveryFee"),
            .lastOrderAt = lastOrderOf(map)};
}

}  // namespace vorna
