#pragma once

#include "track_feed.h"

#include "features/order/api/order_v2_model.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace vorna {

class WindowLifecycle;

// Follows one order while it is delivered. The page owns the order's track holder, made by
// the provided TrackFeedFactory and paused while the window is minimised or hidden; until the
// first answer it shows the loading flame, then the holder's live view while the track runs
// (showsLiveMap), else the classic tracking body drawn from the order: phase banner, route
// scene with the arrival time, agent, order summary and timeline.
class LiveTrackingPage final : public QWidget
{
    Q_OBJECT

public:
    LiveTrackingPage(OrderV2Model order, QWidget *parent);
    ~LiveTrackingPage() override;

    TrackFeed *feed() const { return m_feed.get(); }
    bool showsLoading() const;
    QWidget *classicBody() const { return m_classic; }
    // The holder's live view while it is shown, else null.
    QWidget *liveView() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void show(const TrackFeedSnapshot &snapshot);
    void buildClassic();
    void dropLive();

    OrderV2Model m_order;
    std::unique_ptr<TrackFeed> m_feed;
    WindowLifecycle *m_lifecycle;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    QWidget *m_classic;
    QWidget *m_live = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
