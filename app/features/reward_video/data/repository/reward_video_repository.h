#pragma once

#include "features/reward_video/data/models/reward_video_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The reward videos of the signed-in user. A plain value; every failure reaches the caller.
class RewardVideoRepository final : public ApiRepository<RewardVideoRepository>
{
public:
    RewardVideoRepository() = default;

    // GET "/me/reward-videos" through the memory cache: the answer's "items" (empty when
    // missing or null).
    QCoro::Task<std::vector<RewardVideoModel>> getVideos() const;
};

}  // namespace vorna
