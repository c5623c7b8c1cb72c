/*
 * Runs a polling loop in which fetch() emits the outcome and then asks schedule() for a timer that
 * launches fetch() again. The delay comes from the track's state after a success and from the
 * count of failures in a row otherwise. m_inFlight keeps fetches from overlapping, and m_paused
 * and isClosed() keep new timers from starting. The share actions run beside the loop and edit the
 * loaded state it last published.
 */
#include "delivery_track_cubit.h"

#include <algorithm>

namespace vorna {

DeliveryTrackCubit::DeliveryTrackCubit(QString orderId, DeliveryTrackRepository repository)
    : Cubit(DeliveryTrackLoading{})
    , m_orderId(std::move(orderId))
    , m_repository(std::move(repository))
{}

// The timer's callback captures this, so a pending timer must not outlive the object.
DeliveryTrackCubit::~DeliveryTrackCubit()
{
    cancelTimer();
}

void DeliveryTrackCubit::start()
{
    launch(fetch());
}

void DeliveryTrackCubit::pause()
{
    m_paused = true;
    cancelTimer();
}

void DeliveryTrackCubit::resume()
{
    m_paused = false;
    launch(fetch());
}

void DeliveryTrackCubit::close()
{
    cancelTimer();
    Cubit::close();
}

QCoro::Task<void> DeliveryTrackCubit::fetch()
{
    // A resume() during a running fetch ends here; the running one then finds m_paused false and
    // can schedule the next poll itself.
    if (isClosed() || m_inFlight)
        co_return;
    m_inFlight = true;
    // A fetch started by resume() replaces the poll that was still waiting, so two loops never run
    // side by side.
    cancelTimer();
    const Owner owner = this->owner();
    const DeliveryTrackRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<DeliveryTrackModel> request = asApiFailure(repository.getTrack(m_orderId));
    Outcome<DeliveryTrackModel> answer = co_await owner.attempt(std::move(request));
    m_inFlight = false;
    if (answer) {
        m_failures = 0;
        // The state is read after the await, because a share action may have changed the link
        // meanwhile. The new track replaces everything else, so the link has to be carried over by
        // hand.
        const auto *loaded = state().as<DeliveryTrackLoaded>();
        const DeliveryTrackModel track = *answer;
        emit(DeliveryTrackLoaded{.track = track,
                                 .reconnecting = false,
                                 .shareUrl = loaded ? loaded->shareUrl : std::nullopt});
        schedule(delayFor(track));
        co_return;
    }
    ++m_failures;
    // A track already shown stays on screen through failures; the error state appears just when
    // there is none.
    if (const auto *loaded = state().as<DeliveryTrackLoaded>())
        emit(loaded->copyWith({.reconnecting = m_failures >= 3}));
    else
        emit(DeliveryTrackError{.code = answer.error().code()});
    const int status = answer.error().status();
    if (status != 403 && status != 404)
        schedule(backoff());
}

void DeliveryTrackCubit::schedule(std::optional<std::chrono::seconds> delay)
{
    // Checked here because pause() or close() may have come while the fetch was awaiting its
    // answer, when there was no timer for them to cancel.
    if (!delay || m_paused || isClosed())
        return;
    cancelTimer();
    m_timer = Clock::current().startTimer(*delay, [this] {
        // This timer has fired, so its id is dropped before fetch() reaches cancelTimer() and
        // would cancel it again.
        m_timer.reset();
        launch(fetch());
    });
}

void DeliveryTrackCubit::cancelTimer()
{
    if (m_timer)
        Clock::current().cancelTimer(*m_timer);
    m_timer.reset();
}

std::optional<std::chrono::seconds>
DeliveryTrackCubit::delayFor(const DeliveryTrackModel &track) const
{
    switch (track.state) {
    case TrackState::idle:
        return kIdleInterval;
    case TrackState::waiting:
    case TrackState::live:
        return std::chrono::seconds(track.pollSeconds);
    case TrackState::off:
    case TrackState::ended:
        break;
    }
    return std::nullopt;
}

std::chrono::seconds DeliveryTrackCubit::backoff() const
{
    // The clamp bounds the shift however long the failures last: 5 gives 32 s, which the cap cuts
    // to 30.
    const int exponent = std::clamp(m_failures, 1, 5);
    return std::min(std::chrono::seconds(1 << exponent), kBackoffCap);
}

QCoro::Task<std::optional<QString>> DeliveryTrackCubit::createShareLink()
{
    const Owner owner = this->owner();
    const DeliveryTrackRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<QString> request = asApiFailure(repository.createShareLink(m_orderId));
    Outcome<QString> link = co_await owner.attempt(std::move(request));
    if (!link)
        co_return std::nullopt;
    // Looked up after the await, since a poll may have replaced the state. Without a loaded track
    // nothing is emitted, but the caller still gets the link.
    if (const auto *loaded = state().as<DeliveryTrackLoaded>()) {
        DeliveryTrackLoaded::Changes changes{.track = loaded->track.withShare(true),
                                             .shareUrl = *link};
        emit(loaded->copyWith(std::move(changes)));
    }
    const QString url = *link;
    co_return url;
}

QCoro::Task<bool> DeliveryTrackCubit::stopSharing()
{
    const Owner owner = this->owner();
    const DeliveryTrackRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<void> request = asApiFailure(repository.stopSharing(m_orderId));
    const Outcome<void> stopped = co_await owner.attempt(std::move(request));
    if (!stopped)
        co_return false;
    if (const auto *loaded = state().as<DeliveryTrackLoaded>()) {
        DeliveryTrackLoaded::Changes changes{.track = loaded->track.withShare(false),
                                             .clearShareUrl = true};
        emit(loaded->copyWith(std::move(changes)));
    }
    co_return true;
}

}  // namespace vorna
