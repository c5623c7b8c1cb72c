/*
 * Reads one entry of a fleet list, using the same part readers as the single track. The agent's
 * object is flattened into a name and a phone, while position, destination and progress stay
 * optional parts. An entry with an unreadable part remains in the list, so code that draws it must
 * check each part first.
 */
#include "fleet_item.h"

#include "track_agent.h"
#include "track_readers.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

FleetItem FleetItem::fromMap(const ordered_json &map)
{
    // An agent that is not an object reads as an empty one.
    const TrackAgent agent =
        TrackAgent::fromMap(track_read::value(map, "agent")).value_or(TrackAgent{});
    // Kept apart from parsing so that an absent text never reaches parseDeliveryVehicle.
    const std::optional<QString> vehicle = json_read::optionalText(map, "vehicle");
    // A position without a valid "at", for example, leaves position empty, yet the order still
    // shows with its state.
    return FleetItem{
        .orderId = json_read::text(map, "orderId"),
        .orderNumber = json_read::text(map, "orderNumber"),
        .agentName = agent.name,
        .agentPhone = agent.phone,
        .dealerId = json_read::optionalText(map, "dealerId"),
        .dealerName = json_read::optionalText(map, "dealerName"),
        .vehicle = vehicle ? parseDeliveryVehicle(*vehicle) : std::nullopt,
        .state = parseTrackState(json_read::text(map, "state")),
        .signalLost = json_read::trueOnly(map, "signalLost"),
        .late = json_read::trueOnly(map, "late"),
        .position = TrackPoint::fromMap(track_read::value(map, "position")),
        .destination = TrackLatLng::fromMap(track_read::value(map, "destination")),
        .progress = TrackProgress::fromMap(track_read::value(map, "progress")),
    };
}

}  // namespace vorna
