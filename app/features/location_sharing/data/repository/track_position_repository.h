#pragma once

#include "features/location_sharing/data/models/geo_fix.h"
#include "features/location_sharing/data/models/position_post_result.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The position posts of an order's live track.
class TrackPositionRepository final : public ApiRepository<TrackPositionRepository>
{
public:
    TrackPositionRepository() = default;

    // POST "/orders/:id/track/position" {"points": [each fix's JSON, in order]}; an answer
    // that is not an object fails.
    QCoro::Task<PositionPostResult> postPositions(QString orderId, std::vector<GeoFix> fixes) const;
};

}  // namespace vorna
