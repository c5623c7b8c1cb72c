#pragma once

#include "delivery_track_state.h"

#include "features/tracking/api/delivery_track_repository.h"

#include "core/bloc/cubit.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace vorna {

// Keeps one order's live track fresh while its tracking page is open: one fetch at a time,
// the next at the server's pace (idle every 15 s, waiting and live every pollSeconds, off and
// ended never), after failures in 2, 4, 8, 16 and then 30 s; a 403 or 404 ends polling until
// resume(). Timers come from the current Clock. Carries out the customer's share actions.
class DeliveryTrackCubit final : public Cubit<DeliveryTrackState>
{
public:
    static constexpr std::chrono::seconds kIdleInterval{15};
    static constexpr std::chrono::seconds kBackoffCap{30};

    explicit DeliveryTrackCubit(QString orderId, DeliveryTrackRepository repository = {});
    ~DeliveryTrackCubit() override;

    const QString &orderId() const { return m_orderId; }

    // The first fetch; the page calls it right after making the holder.
    void start();
    // No timer runs until resume(); a fetch in flight still ends and emits.
    void pause();
    // Fetches at once, then polls again.
    void resume();
    // Cancels the pending timer and stops publishing.
    void close();
    bool isPaused() const { return m_paused; }

    // The public link to this delivery's live view; none when it could not be made. Never
    // throws an ApiException.
    QCoro::Task<std::optional<QString>> createShareLink();
    // Whether sharing was switched off. Never throws an ApiException.
    QCoro::Task<bool> stopSharing();

private:
    QCoro::Task<void> fetch();
    void schedule(std::optional<std::chrono::seconds> delay);
    void cancelTimer();
    std::optional<std::chrono::seconds> delayFor(const DeliveryTrackModel &track) const;
    std::chrono::seconds backoff() const;

    QString m_orderId;
    DeliveryTrackRepository m_repository;
    std::optional<Clock::TimerId> m_timer;
    bool m_paused = false;
    bool m_inFlight = false;
    int m_failures = 0;
};

}  // namespace vorna
