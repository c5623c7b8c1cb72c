/*
 * Maps the reward video list and the watch page to their routes; the registry gets
 * addRewardVideoRoutes itself, which adds the routes once it is called with a table.
 */
#include "reward_video_routes.h"

#include "presentation/reward_video_cubit.h"
#include "presentation/reward_videos_page.h"
#include "presentation/watch_reward_video_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addRewardVideoRoutes(RouteTable &routes)
{
    // A fresh cubit is handed over for each list page built.
    routes.add(kWatchAdsRoute, [](QWidget *parent) {
        return new RewardVideosPage(std::make_unique<RewardVideoCubit>(), parent);
    });
    routes.add(kWatchRewardVideoRoute, [](const RewardVideoModel &video, QWidget *parent) {
        return new WatchRewardVideoPage(video, parent);
    });
}

void registerRewardVideoFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addRewardVideoRoutes);
}

}  // namespace vorna
