#pragma once

#include "core/bloc/subscription.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vorna {

// What the tracking page reads of an order's live track: the holder's phase and, once a
// track is loaded, its state, end reason and whether it has a position.
struct TrackFeedSnapshot final
{
    enum class Phase { loading, loaded, error };
    enum class State { off, idle, waiting, live, ended };

    Phase phase = Phase::loading;
    State state = State::off;
    std::optional<QString> endReason{};
    bool hasPosition = false;

    bool operator==(const TrackFeedSnapshot &) const = default;
};

// What a live view shows of the order, made by the tracking page: the summary and timeline
// cards, which the view takes over, the order's assigned agent and the agent card of a contact.
struct TrackLiveViewParts final
{
    QWidget *summary = nullptr;
    QWidget *timeline = nullptr;
    QString assignedAgentName{};
    QString assignedAgentPhone{};
    std::function<QWidget *(const QString &name, const QString &phone, const QString &vehicleLabel)>
        agentCard{};
};

// The holder that polls one order's track for the tracking page, which owns it: start() makes
// the first fetch, after which it polls on its own; pause() stops polling, resume() fetches
// at once and polls again; close() ends it and its timers.
class TrackFeed
{
public:
    virtual ~TrackFeed() = default;

    virtual const TrackFeedSnapshot &snapshot() const = 0;
    virtual Subscription listen(std::function<void(const TrackFeedSnapshot &)> listener) = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void close() = 0;
    // The live map and sheet of this track, a child of parent, for the page to show while
    // showsLiveMap holds; null where the holder has none (the classic body stands in).
    virtual QWidget *makeLiveView(TrackLiveViewParts parts, QWidget * /*parent*/)
    {
        delete parts.summary;
        delete parts.timeline;
        return nullptr;
    }
};

// Makes the track holder of an order id; provided above the page by the application (tests
// provide their own).
struct TrackFeedFactory final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;
    std::function<std::unique_ptr<TrackFeed>(const QString &orderId)> make{};
};

// Whether the live map stands in for the classic body: a waiting or live track, or one that
// ended delivered with a position.
bool showsLiveMap(const TrackFeedSnapshot &snapshot);

}  // namespace vorna
