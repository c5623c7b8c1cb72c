/*
 * Reads the roster answer level by level: the list of "groups", each group as one merchant, each
 * entry of its "agents" as one agent. A group that is no object fails the answer, while such an
 * agent is left out.
 */
#include "admin_roster_group.h"

#include "admin_list_items.h"

namespace vorna {

AdminRosterAgent AdminRosterAgent::fromMap(const nlohmann::ordered_json &map)
{
    // Each field is read by itself, so stuck may be true with no order or minutes set.
    return AdminRosterAgent{.name = json_read::text(map, "name"),
                            .onDuty = json_read::trueOnly(map, "onDuty"),
                            .stuck = json_read::trueOnly(map, "stuck"),
                            .stuckOrderId = json_read::optionalText(map, "stuckOrderId"),
                            .stuckOrderNumber = json_read::optionalText(map, "stuckOrderNumber"),
                            .minutesStuck = json_read::optionalWholeNumber(map, "minutesStuck")};
}

AdminRosterGroup AdminRosterGroup::fromMap(const nlohmann::ordered_json &map)
{
    return AdminRosterGroup{.dealerId = json_read::text(map, "dealerId"),
                            .dealerName = json_read::text(map, "dealerName"),
                            .agents = json_read::objects(map, "agents", &AdminRosterAgent::fromMap)};
}

std::vector<AdminRosterGroup> adminRosterOf(const nlohmann::ordered_json &answer)
{
    return adminListItems(answer, "groups", &AdminRosterGroup::fromMap);
}

}  // namespace vorna
