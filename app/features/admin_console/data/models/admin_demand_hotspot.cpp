/*
 * Builds the places where customers wait. A hotspot reads its own centre, count and time and
 * leaves each lead to the lead model; a throw from one hotspot ends the whole list.
 */
#include "admin_demand_hotspot.h"

#include "admin_list_items.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminDemandHotspot AdminDemandHotspot::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    const nlohmann::ordered_json &center = object(map, "center");
    // A missing coordinate reads as 0, which is also a real one, so presence is asked of the JSON:
    // {"lat": 12.5} gives 12.5 and 0 with hasCenter false.
    const auto sent = [&center](const char *key) {
        const nlohmann::ordered_json *value = member(center, key);
        return value && !value->is_null();
    };
    AdminDemandHotspot hotspot{.label = text(map, "label"),
                               .latitude = strictNumber(center, "lat", 0),
                               .longitude = strictNumber(center, "lng", 0),
                               .hasCenter = sent("lat") && sent("lng"),
                               .waiting = strictNumberAsInteger(map, "waiting", 0)};
    const QString lastRequest = text(map, "lastRequestAt");
    if (!lastRequest.isEmpty()) {
        // A time that does not parse leaves lastRequestAt unset.
        if (const std::optional<QDateTime> at = parseUtcFromApi(lastRequest))
            hotspot.lastRequestAt = at->toLocalTime();
    }
    const nlohmann::ordered_json *leads = member(map, "leads");
    if (leads && leads->is_array()) {
        for (const nlohmann::ordered_json &lead : *leads) {
            // Checked here because the lead's fromMap does not check it.
            if (!lead.is_object())
                throw ModelFormatError("leads");
            hotspot.leads.push_back(AdminCoverageLeadModel::fromMap(lead));
        }
    }
    return hotspot;
}

std::vector<AdminDemandHotspot> adminDemandHotspotsOf(const nlohmann::ordered_json &answer)
{
    return adminListItems(answer, "items", &AdminDemandHotspot::fromMap);
}

}  // namespace vorna
