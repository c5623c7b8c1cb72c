#include "noc_price_model.h"

#include "noc_location_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

// A date in the server's text; anything that is not a readable date text is absent.
std::optional<QDateTime> utcDate(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return parseUtcFromApi(QString::fromStdString(value->get<std::string>()));
}

std::optional<double> optionalNumber(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return json_read::strictNumber(map, key, 0);
}

// The objects of a list, in order; null or absent is empty, anything else but a list fails.
template <typename Read>
auto strictList(const ordered_json &map, const char *key, Read read)
{
    const ordered_json *list = json_read::member(map, key);
    if (list && !list->is_null() && !list->is_array())
        throw ModelFormatError(key);
    return json_read::objects(map, key, read);
}

}  // namespace

NocPriceHistoryEntry NocPriceHistoryEntry::fromMap(const ordered_json &map)
{
    return {.price = json_read::strictNumber(map, "price", 0),
            .priceDate = utcDate(map, "priceDate"),
            .change = json_read::optionalText(map, "change")};
}

NocFuelPrice NocFuelPrice::fromMap(const ordered_json &map)
{
    return {.fuel = json_read::text(map, "fuel"),
            .price = json_read::strictNumber(map, "price", 0),
            .priceDate = utcDate(map, "priceDate"),
            .lastUpdatedAt = utcDate(map, "lastUpdatedAt"),
            .previousPrice = optionalNumber(map, "previousPrice"),
            .change = json_read::textOr(map, "change", QStringLiteral("none")),
            .history = strictList(map, "history", &NocPriceHistoryEntry::fromMap)};
}

NocPriceModel NocPriceModel::fromMap(const ordered_json &map)
{
    // The location is checked and not kept: the holder keeps the one it asked for.
    if (const ordered_json *location = json_read::member(map, "location");
        location && !location->is_null()) {
        if (!location->is_object())
            throw ModelFormatError("location");
        NocLocationModel::fromMap(*location);
    }
    return {.fuels = strictList(map, "fuels", &NocFuelPrice::fromMap),
            .lastFetchedAt = utcDate(map, "lastFetchedAt")};
}

const NocFuelPrice *NocPriceModel::fuel(const QString &key) const
{
    for (const NocFuelPrice &price : fuels) {
        if (price.fuel == key)
            return &price;
    }
    return nullptr;
}

}  // namespace vorna
