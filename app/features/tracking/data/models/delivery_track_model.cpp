/*
 * Reads an order's track from JSON, handing each nested part to its own type's fromMap. Parts that
 * cannot be read become none on their own, without failing the rest of the track.
 */
#include "delivery_track_model.h"

#include "track_readers.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

using nlohmann::ordered_json;

DeliveryTrackModel DeliveryTrackModel::fromMap(const ordered_json &map)
{
    // The default applies before the limits do: a missing value gives 6, 1 gives 3 and 120 gives
    // 30. Clamping happens in 64 bits, so a huge number ends at 30 instead of wrapping when
    // narrowed to int.
    const qint64 poll = track_read::integer(map, "pollSeconds").value_or(kDefaultPollSeconds);
    const std::optional<QString> vehicle = json_read::optionalText(map, "vehicle");
    // A vehicle text that matches no known vehicle reads as none, just like a missing one.
    return DeliveryTrackModel{
        .state = parseTrackState(json_read::text(map, "state")),
        .endReason = json_read::optionalText(map, "endReason"),
        .vehicle = vehicle ? parseDeliveryVehicle(*vehicle) : std::nullopt,
        .agent = TrackAgent::fromMap(track_read::value(map, "agent")),
        .position = TrackPoint::fromMap(track_read::value(map, "position")),
        .route = TrackRouteInfo::fromMap(track_read::value(map, "route")),
        .destination = TrackLatLng::fromMap(track_read::value(map, "destination")),
        .progress = TrackProgress::fromMap(track_read::value(map, "progress")),
        .pollSeconds = int(std::clamp<qint64>(poll, kMinPollSeconds, kMaxPollSeconds)),
        .orderStatus = json_read::optionalText(map, "orderStatus"),
        .shareEnabled = json_read::trueOnly(map, "shareEnabled"),
    };
}

DeliveryTrackModel DeliveryTrackModel::withShare(bool enabled) const
{
    DeliveryTrackModel copy = *this;
    copy.shareEnabled = enabled;
    return copy;
}

}  // namespace vorna
