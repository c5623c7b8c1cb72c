/*
 * Builds one page of claims from JSON, reading its items through ClaimSummaryModel::fromMap; an
 * absent "page" counts as 1.
 */
#include "claim_list_page.h"

#include "claim_fields.h"

#include "core/network/json_read.h"

namespace vorna {

ClaimListPage ClaimListPage::fromMap(const nlohmann::ordered_json &map)
{
    return {.items = json_read::objects(map, "items", &ClaimSummaryModel::fromMap),
            .page = claim_fields::integer(map, "page", 1),
            .hasMore = json_read::trueOnly(map, "hasMore")};
}

}  // namespace vorna
