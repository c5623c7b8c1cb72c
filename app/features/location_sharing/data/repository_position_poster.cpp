#include "repository_position_poster.h"

namespace vorna {

RepositoryPositionPoster::RepositoryPositionPoster(TrackPositionRepository repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<PositionPostResult> RepositoryPositionPoster::post(QString orderId,
                                                               std::vector<GeoFix> fixes)
{
    // A copy: the call never refers to the poster once it has suspended.
    const TrackPositionRepository repository = m_repository;
    co_return co_await repository.postPositions(std::move(orderId), std::move(fixes));
}

}  // namespace vorna
