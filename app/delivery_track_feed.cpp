/*
 * Lets the order tracking page follow one delivery through the TrackFeed interface, on top of a
 * DeliveryTrackCubit that the feed owns. Each state the cubit reports is turned into a
 * TrackFeedSnapshot, kept as m_snapshot and then passed to the feed's own listeners. start(),
 * pause(), resume() and close() go straight to the cubit, and the live view is built on that same
 * cubit, so the page and the view share one source.
 */
#include "delivery_track_feed.h"

#include "features/order/presentation/views/tracking/track_feed.h"
#include "features/tracking/presentation/cubit/delivery_track_cubit.h"
#include "features/tracking/presentation/live_tracking_layout.h"

#include "core/bloc/listener_list.h"

namespace vorna {

namespace {

// The holder's states as snapshots, its polling calls, and the layout as the live view.
class DeliveryTrackFeed final : public TrackFeed
{
public:
    explicit DeliveryTrackFeed(QString orderId);
    ~DeliveryTrackFeed() override;

    const TrackFeedSnapshot &snapshot() const override { return m_snapshot; }
    Subscription listen(std::function<void(const TrackFeedSnapshot &)> listener) override;
    void start() override;
    void pause() override;
    void resume() override;
    void close() override;
    QWidget *makeLiveView(TrackLiveViewParts parts, QWidget *parent) override;

private:
    std::unique_ptr<DeliveryTrackCubit> m_cubit;
    TrackFeedSnapshot m_snapshot;
    std::shared_ptr<ListenerList<TrackFeedSnapshot>> m_listeners;
    Subscription m_subscription;
};

TrackFeedSnapshot::State snapshotState(TrackState state)
{
    switch (state) {
    case TrackState::off:
        return TrackFeedSnapshot::State::off;
    case TrackState::idle:
        return TrackFeedSnapshot::State::idle;
    case TrackState::waiting:
        return TrackFeedSnapshot::State::waiting;
    case TrackState::live:
        return TrackFeedSnapshot::State::live;
    case TrackState::ended:
        return TrackFeedSnapshot::State::ended;
    }
    return TrackFeedSnapshot::State::off;
}

// A loaded state carries over the track's state and end reason, but of the position just whether
// there is one. An error sets only the phase, and any other state gives the snapshot's default
// values.
TrackFeedSnapshot snapshotOf(const DeliveryTrackState &state)
{
    if (const auto *loaded = state.as<DeliveryTrackLoaded>()) {
        return {.phase = TrackFeedSnapshot::Phase::loaded,
                .state = snapshotState(loaded->track.state),
                .endReason = loaded->track.endReason,
                .hasPosition = loaded->track.position.has_value()};
    }
    if (state.is<DeliveryTrackError>())
        return {.phase = TrackFeedSnapshot::Phase::error};
    return {};
}

DeliveryTrackFeed::DeliveryTrackFeed(QString orderId)
    : m_cubit(std::make_unique<DeliveryTrackCubit>(std::move(orderId)))
    , m_listeners(std::make_shared<ListenerList<TrackFeedSnapshot>>())
{
    m_subscription = m_cubit->listen([this](const DeliveryTrackState &state) {
        m_snapshot = snapshotOf(state);
        // A listener may destroy this feed while being called. The copy of the snapshot and the
        // second hold on the list are locals, so notify() can finish without needing the feed's
        // members.
        const TrackFeedSnapshot published = m_snapshot;
        const auto listeners = m_listeners;
        listeners->notify(published);
    });
}

DeliveryTrackFeed::~DeliveryTrackFeed()
{
    // The cubit's subscription is let go first, as its callback writes to this object; the list is
    // then emptied because a running notify() may still hold it.
    m_subscription = {};
    m_listeners->clear();
}

Subscription DeliveryTrackFeed::listen(std::function<void(const TrackFeedSnapshot &)> listener)
{
    return m_listeners->add(std::move(listener));
}

void DeliveryTrackFeed::start()
{
    m_cubit->start();
}

void DeliveryTrackFeed::pause()
{
    m_cubit->pause();
}

void DeliveryTrackFeed::resume()
{
    m_cubit->resume();
}

void DeliveryTrackFeed::close()
{
    m_cubit->close();
}

QWidget *DeliveryTrackFeed::makeLiveView(TrackLiveViewParts parts, QWidget *parent)
{
    // The cubit goes in by reference, which is valid only as long as this feed lives.
    return new LiveTrackingLayout(*m_cubit,
                                  {.summary = parts.summary,
                                   .timeline = parts.timeline,
                                   .assignedAgentName = parts.assignedAgentName,
                                   .assignedAgentPhone = parts.assignedAgentPhone,
                                   .agentCard = std::move(parts.agentCard)},
                                  parent);
}

}  // namespace

std::unique_ptr<TrackFeedFactory> makeDeliveryTrackFeeds()
{
    return std::make_unique<TrackFeedFactory>(
        TrackFeedFactory{.make = [](const QString &orderId) -> std::unique_ptr<TrackFeed> {
            // Each call makes a feed with a cubit of its own for that order.
            return std::make_unique<DeliveryTrackFeed>(orderId);
        }});
}

}  // namespace vorna
