/*
 * Reads one district's price ceiling from its JSON object, strict about the price and lenient
 * about the date.
 */
#include "admin_noc_rate_row.h"

#include "catalog_row_id.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminNocRateRow AdminNocRateRow::fromMap(const nlohmann::ordered_json &map)
{
    AdminNocRateRow row{.id = catalogRowId(map),
                        .district = json_read::text(map, "district"),
                        .maxPrice = json_read::strictWholeNumber(map, "maxPrice", 0),
                        .source = json_read::text(map, "source")};
    const nlohmann::ordered_json *from = json_read::member(map, "effectiveFrom");
    // A missing, null or non-string date leaves effectiveFrom empty instead of failing the row. A
    // date that is present is read as a UTC moment, not as a calendar day.
    if (from && from->is_string())
        row.effectiveFrom = parseUtcFromApi(QString::fromStdString(from->get<std::string>()));
    return row;
}

}  // namespace vorna
