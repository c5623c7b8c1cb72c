#pragma once

#include "features/admin_content/data/model/admin_reward_video.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vorna {

class AdminRewardVideosCubit;
class KeyedEmptyData;
class ReadStateView;

// The catalogue of reward videos: one card per video with its length, points, audience and
// an active switch; a card opens the video's sheet, the add action a new one.
class AdminRewardVideosPage final : public QWidget
{
    Q_OBJECT

public:
    AdminRewardVideosPage(std::unique_ptr<AdminRewardVideosCubit> cubit, QWidget *parent);
    ~AdminRewardVideosPage() override;

    AdminRewardVideosCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    QVBoxLayout *cards() const { return m_cards; }
    KeyedEmptyData *emptyView() const { return m_empty; }
    // The card's second line: length, points and audience.
    static QString summary(const QWidget *context, const AdminRewardVideoModel &video);

    QCoro::Task<void> openSheet(std::optional<AdminRewardVideoModel> video);

private:
    void showVideos();
    QCoro::Task<void> switchVideo(QString id, bool active);
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminRewardVideosCubit> m_cubit;
    QVBoxLayout *m_cards;
    QWidget *m_emptyBox;
    KeyedEmptyData *m_empty;
    ReadStateView *m_state;
    Subscription m_subscription;
};

}  // namespace vorna
