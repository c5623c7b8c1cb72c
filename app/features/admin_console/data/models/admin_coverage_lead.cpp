/*
 * Reads an administrator's coverage leads: the page reader passes each element of "items" to the
 * lead reader and adds the flag for a further page.
 */
#include "admin_coverage_lead.h"

#include "admin_list_items.h"

namespace vorna {

AdminCoverageLeadModel AdminCoverageLeadModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // A null "_id" counts as missing, so {"_id": null, "id": "7"} gives "7"; with both present,
    // "_id" wins.
    const nlohmann::ordered_json *underscored = member(map, "_id");
    return AdminCoverageLeadModel{
        .id = underscored && !underscored->is_null() ? text(map, "_id") : text(map, "id"),
        .contactName = text(map, "contactName"),
        .contactPhone = text(map, "contactPhone"),
        .areaLabel = text(map, "areaLabel"),
        .state = text(map, "state"),
        .coverage = textOr(map, "coverage", QStringLiteral("unknown")),
        .note = text(map, "note"),
        .shopName = text(map, "shopName")};
}

AdminCoverageLeadPage AdminCoverageLeadPage::fromMap(const nlohmann::ordered_json &answer)
{
    return AdminCoverageLeadPage{
        .items = adminListItems(answer, "items", &AdminCoverageLeadModel::fromMap),
        .hasMore = json_read::trueOnly(answer, "hasMore")};
}

}  // namespace vorna
