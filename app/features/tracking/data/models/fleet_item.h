#pragma once

#include "features/tracking/api/delivery_vehicle.h"
#include "track_lat_lng.h"
#include "track_point.h"
#include "track_progress.h"
#include "track_state.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One delivery on the road in a dealer's or the platform's fleet list. Lenient like the track.
struct FleetItem final
{
    QString orderId{};
    QString orderNumber{};
    QString agentName{};
    // None when absent or empty.
    std::optional<QString> agentPhone{};
    std::optional<QString> dealerId{};
    std::optional<QString> dealerName{};
    std::optional<DeliveryVehicle> vehicle{};
    TrackState state = TrackState::off;
    bool signalLost = false;
    bool late = false;
    std::optional<TrackPoint> position{};
    std::optional<TrackLatLng> destination{};
    std::optional<TrackProgress> progress{};

    static FleetItem fromMap(const nlohmann::ordered_json &map);

    bool operator==(const FleetItem &) const = default;
};

}  // namespace vorna
