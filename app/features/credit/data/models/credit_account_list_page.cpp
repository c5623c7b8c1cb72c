/*
 * Turns the JSON of one page of accounts into a value, reading each field on its own through the
 * json_read helpers.
 */
#include "credit_account_list_page.h"

#include "core/network/json_read.h"

namespace vorna {

CreditAccountListPage CreditAccountListPage::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // The numbers given here match the struct's own defaults: 1 for the page, 0 for the totals.
    return {.items = objects(map, "items", CreditAccountModel::fromMap),
            .page = strictWholeNumber(map, "page", 1),
            .hasMore = trueOnly(map, "hasMore"),
            .outstandingFiltered = strictWholeNumber(map, "outstandingFiltered", 0),
            .over60Total = strictWholeNumber(map, "over60Total", 0),
            .lentOutTotal = strictWholeNumber(map, "lentOutTotal", 0),
            .depositHeldTotal = strictWholeNumber(map, "depositHeldTotal", 0),
            .lentAccounts = strictWholeNumber(map, "lentAccounts", 0)};
}

}  // namespace vorna
