#pragma once

#include "features/location_sharing/data/models/geo_fix.h"
#include "features/location_sharing/data/models/position_post_result.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <vector>

namespace vorna {

// Where batches of fixes go; throws on failure (ApiException for server and network
// errors).
class PositionPoster
{
public:
    virtual ~PositionPoster() = default;
    virtual QCoro::Task<PositionPostResult> post(QString orderId, std::vector<GeoFix> fixes) = 0;
};

}  // namespace vorna
