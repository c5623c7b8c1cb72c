/*
 * Decides by elapsed time and speed whether the next fix is taken, and derives a new cadence from
 * a server hint.
 */
#include "send_cadence.h"

#include <algorithm>

namespace vorna {

SendCadence::SendCadence(std::chrono::milliseconds moving, std::chrono::milliseconds still,
                         double speedThreshold)
    : m_moving(moving)
    , m_still(still)
    , m_speedThreshold(speedThreshold)
{}

bool SendCadence::shouldSend(const std::optional<QDateTime> &lastTaken, const QDateTime &now,
                             std::optional<double> speed) const
{
    if (!lastTaken)
        return true;
    const bool still = speed && *speed < m_speedThreshold;
    const std::chrono::milliseconds interval = still ? m_still : m_moving;
    return lastTaken->msecsTo(now) >= interval.count();
}

SendCadence SendCadence::withServerHint(std::optional<qint64> hintMs) const
{
    if (!hintMs)
        return *this;
    const std::chrono::milliseconds hint(std::clamp<qint64>(*hintMs, 3000, 30000));
    // With the defaults, a hint of 1000 gives 3 s moving and 15 s still; 60000 gives 30 s for
    // both. A later hint of 5000 then leaves still at 30 s.
    return SendCadence(hint, std::max(m_still, hint), m_speedThreshold);
}

}  // namespace vorna
