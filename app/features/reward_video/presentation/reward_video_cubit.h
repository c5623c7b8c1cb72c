#pragma once

#include "features/reward_video/data/repository/reward_video_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

struct RewardVideoState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<RewardVideoModel> videos{};
    // For error: the failure's code (errorCodeOf).
    QString code{};

    bool isEmpty() const { return videos.empty(); }
    bool operator==(const RewardVideoState &) const = default;
};

// The list page's holder; it lives as long as the page.
class RewardVideoCubit final : public Cubit<RewardVideoState>
{
public:
    explicit RewardVideoCubit(RewardVideoRepository repository = {});

    void load();
    QCoro::Task<void> reload(bool fresh = false);

private:
    RewardVideoRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
