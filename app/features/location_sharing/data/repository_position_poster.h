/*
 * Implements the PositionPoster interface on a TrackPositionRepository held by value, so code that
 * posts fixes depends on the interface and not on the repository.
 */
#pragma once

#include "features/location_sharing/data/repository/track_position_repository.h"
#include "features/location_sharing/domain/position_poster.h"

namespace vorna {

// Posts batches through the track's position endpoint.
class RepositoryPositionPoster final : public PositionPoster
{
public:
    explicit RepositoryPositionPoster(TrackPositionRepository repository = {});

    QCoro::Task<PositionPostResult> post(QString orderId, std::vector<GeoFix> fixes) override;

private:
    TrackPositionRepository m_repository;
};

}  // namespace vorna
