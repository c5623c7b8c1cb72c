/*
 * Loads the videos and publishes loading, then loaded or error. load() starts reload() without
 * waiting for it; a caller that needs to know the end awaits reload() itself.
 */
#include "reward_video_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

RewardVideoCubit::RewardVideoCubit(RewardVideoRepository repository)
    : Cubit(RewardVideoState{})
    , m_repository(std::move(repository))
{}

void RewardVideoCubit::load()
{
    launch(reload());
}

QCoro::Task<void> RewardVideoCubit::reload(bool fresh)
{
    const Owner owner = this->owner();
    // Numbers the calls so that the latest wins: if call 2 starts while call 1 is waiting, call 1
    // finds m_generation at 2 and leaves without emitting.
    const quint64 generation = ++m_generation;
    emit(RewardVideoState{.status = RewardVideoState::Status::loading});
    const RewardVideoRepository videos =
        fresh ? m_repository.fresh().ownedBy(owner) : m_repository.ownedBy(owner);
    QCoro::Task<std::vector<RewardVideoModel>> fetching = asApiFailure(videos.getVideos());
    auto read = co_await owner.attempt(std::move(fetching));
    if (generation != m_generation)
        co_return;
    if (!read)
        co_return emit(RewardVideoState{.status = RewardVideoState::Status::error,
                                        .code = read.error().code()});
    emit(RewardVideoState{.status = RewardVideoState::Status::loaded,
                          .videos = std::move(read).value()});
}

}  // namespace vorna
