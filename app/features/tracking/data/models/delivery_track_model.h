#pragma once

#include "features/tracking/api/delivery_vehicle.h"
#include "track_agent.h"
#include "track_lat_lng.h"
#include "track_point.h"
#include "track_progress.h"
#include "track_route_info.h"
#include "track_state.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The live track of one order, the answer of GET "/orders/:id/track". Lenient: a part of the
// wrong kind takes its default, so any object reads.
struct DeliveryTrackModel final
{
    static constexpr int kDefaultPollSeconds = 6;
    static constexpr int kMinPollSeconds = 3;
    static constexpr int kMaxPollSeconds = 30;

    TrackState state = TrackState::off;
    std::optional<QString> endReason{};
    std::optional<DeliveryVehicle> vehicle{};
    std::optional<TrackAgent> agent{};
    std::optional<TrackPoint> position{};
    std::optional<TrackRouteInfo> route{};
    // The customer's door.
    std::optional<TrackLatLng> destination{};
    std::optional<TrackProgress> progress{};
    // Always within 3 to 30.
    int pollSeconds = kDefaultPollSeconds;
    std::optional<QString> orderStatus{};
    bool shareEnabled = false;

    static DeliveryTrackModel fromMap(const nlohmann::ordered_json &map);

    // The same track with shareEnabled replaced.
    DeliveryTrackModel withShare(bool enabled) const;

    bool operator==(const DeliveryTrackModel &) const = default;
};

}  // namespace vorna
