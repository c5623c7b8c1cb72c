/*
 * Fetches the reward videos from the API and turns the answer's entries into models through
 * RewardVideoModel::fromMap.
 */
#include "reward_video_repository.h"

#include "core/network/json_read.h"

namespace vorna {

QCoro::Task<std::vector<RewardVideoModel>> RewardVideoRepository::getVideos() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(QStringLiteral("/me/reward-videos"));
    co_return json_read::objects(answer, "items", &RewardVideoModel::fromMap);
}

}  // namespace vorna
