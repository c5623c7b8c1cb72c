#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace vorna {

enum class RefreshPullStatus { drag, armed, snap, refresh, done, canceled };

// Pull to refresh around a scrolling child. On the desktop the pull is the wheel or
// touchpad pushed on past the top of the content, whichever scrolling part of the child it
// turns (80 px arms it; letting go for 200 ms, or the end of a touchpad gesture, releases
// it); F5 anywhere in the window refreshes a shown indicator at once.
// While the refresh runs a round flame badge shows over the top of the content. The
// screen's callback asks its holder to refresh, which reads fresh from the server.
class VornaRefreshIndicator final : public KitWidget
{
    Q_OBJECT

public:
    // Returns the reload's task; a lambda that calls a member coroutine, not a coroutine
    // lambda (whose captures would end with this widget).
    using Refresh = std::function<QCoro::Task<void>()>;

    static constexpr int kArmDistance = 80;
    static constexpr int kReleaseDelayMs = 200;
    static constexpr int kBadgeFadeMs = 150;

    VornaRefreshIndicator(Refresh onRefresh, QWidget *child, QWidget *parent = nullptr);
    ~VornaRefreshIndicator() override;

    QWidget *child() const { return m_child; }
    // Runs onRefresh; completes when it does and rethrows its failure. A refresh already
    // under way is not started again.
    QCoro::Task<void> refresh();
    bool isRefreshing() const { return m_refreshing; }
    std::optional<RefreshPullStatus> pullStatus() const { return m_status; }
    qreal pullDistance() const { return m_pull; }
    // The opacity the badge is heading for.
    qreal badgeTargetOpacity() const;
    qreal badgeOpacity() const { return m_badgeOpacity; }

    // Feeds a vertical pull of delta pixels (positive pulls down); the gesture's end
    // releases it.
    void pullBy(qreal delta);
    void releasePull();
    // A wheel or touchpad turned over a scroll area's viewport within the child, or over the
    // child itself, before that widget sees it: true when it pulls (at the top of every
    // scroll area from there up, or while pulling) and no scrolling may take it.
    bool takeWheel(const QWidget *over, QWheelEvent *wheel);

protected:
    void appearanceChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> refreshFromGesture();
    void setStatus(std::optional<RefreshPullStatus> status);
    bool atTop(const QWidget *over) const;
    void placeBadge();
    void restartReleaseTimer();
    void cancelReleaseTimer();

    Refresh m_onRefresh;
    QPointer<QWidget> m_child;
    // The window whose keys the indicator watches for F5.
    QPointer<QWidget> m_window;
    QWidget *m_badge = nullptr;
    std::optional<RefreshPullStatus> m_status;
    bool m_refreshing = false;
    qreal m_pull = 0;
    quint64 m_releaseTimer = 0;
    QVariantAnimation m_fade;
    QVariantAnimation m_flame;
    qreal m_badgeOpacity = 0;
    qreal m_flamePhase = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace vorna
