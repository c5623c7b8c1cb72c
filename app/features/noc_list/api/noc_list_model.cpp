/*
 * Reads the gas-buyers record from JSON, where one malformed row fails the whole list instead of
 * being skipped. Rates and amounts are rounded through wholeRupeesOf, while counts go through
 * strictNumberAsInteger. The totals are taken from the answer and not added up from the rows.
 */
#include "noc_list_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace vorna {

namespace {

using nlohmann::ordered_json;

qint64 wholeRupeesOf(const ordered_json &map, const char *key)
{
    return nocWholeRupees(json_read::strictNumber(map, key, 0));
}

}  // namespace

qint64 nocWholeRupees(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        return 0;
    return qint64(std::llround(value));
}

NocListRow NocListRow::fromMap(const ordered_json &map)
{
    NocListRow row;
    row.serial = json_read::strictNumberAsInteger(map, "serial", 0);
    row.businessDate = json_read::text(map, "businessDate");
    row.name = json_read::text(map, "name");
    row.address = json_read::text(map, "address");
    row.phone = json_read::text(map, "phone");
    row.qty = json_read::strictNumberAsInteger(map, "qty", 0);
    row.rate = wholeRupeesOf(map, "rate");
    row.amount = wholeRupeesOf(map, "amount");
    row.signed_ = json_read::trueOnly(map, "signed");
    row.missingContact = json_read::trueOnly(map, "missingContact");
    return row;
}

NocList NocList::fromMap(const ordered_json &map)
{
    NocList list;
    // A missing or null "rows" leaves the list empty; any other value that is no array throws.
    if (const ordered_json *rows = json_read::member(map, "rows"); rows && !rows->is_null()) {
        if (!rows->is_array())
            throw ModelFormatError("rows");
        for (const ordered_json &row : *rows) {
            if (!row.is_object())
                throw ModelFormatError("rows");
            list.rows.push_back(NocListRow::fromMap(row));
        }
    }
    const ordered_json *totals = json_read::member(map, "totals");
    // Missing or null totals leave quantity and amount at 0, even when there are rows.
    if (totals && !totals->is_null() && !totals->is_object())
        throw ModelFormatError("totals");
    if (totals && totals->is_object()) {
        list.qty = json_read::strictNumberAsInteger(*totals, "qty", 0);
        list.amount = wholeRupeesOf(*totals, "amount");
    }
    list.orderCount = json_read::strictNumberAsInteger(map, "orderCount", 0);
    list.hasSignature = json_read::trueOnly(map, "hasSignature");
    list.hasStamp = json_read::trueOnly(map, "hasStamp");
    list.hasAddress = json_read::trueOnly(map, "hasAddress");
    return list;
}

}  // namespace vorna
