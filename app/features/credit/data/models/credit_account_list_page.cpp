#include "credit_account_list_page.h"

#include "core/network/json_read.h"

namespace vorna {

CreditAccountListPage CreditAccountListPage::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    return {.items = objects(map, "items", CreditAccountModel::fromMap),
            .page = strictNumberAsInteger(map, "page", 1),
            .hasMore = trueOnly(map, "hasMore"),
            .outstandingFiltered = strictNumberAsInteger(map, "outstandingFiltered", 0),
            .over60Total = strictNumberAsInteger(map, "over60Total", 0),
            .lentOutTotal = strictNumberAsInteger(map, "lentOutTotal", 0),
            .depositHeldTotal = strictNumberAsInteger(map, "depositHeldTotal", 0),
            .lentAccounts = strictNumberAsInteger(map, "lentAccounts", 0)};
}

}  // namespace vorna
