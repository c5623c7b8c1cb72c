#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class KeyedEmptyData;
class ReadStateView;
class RewardVideoCard;
class RewardVideoCubit;

// The reward videos with their points: the note that points are not earned here, then the
// list, which reloads when the connection comes back and on return from a video.
class RewardVideosPage final : public QWidget
{
    Q_OBJECT

public:
    explicit RewardVideosPage(std::unique_ptr<RewardVideoCubit> cubit, QWidget *parent = nullptr);
    ~RewardVideosPage() override;

    RewardVideoCubit &cubit() const { return *m_cubit; }
    const std::vector<RewardVideoCard *> &cards() const { return m_cards; }
    ReadStateView *readState() const { return m_view; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    bool showsEmpty() const;

    void openVideo(int index);

private:
    QCoro::Task<void> runOpen(int index);
    void show();

    std::unique_ptr<RewardVideoCubit> m_cubit;
    QWidget *m_listContent;
    QVBoxLayout *m_list;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_stack;
    ReadStateView *m_view;
    ConnectivityWrapper *m_connectivity;
    std::vector<RewardVideoCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
