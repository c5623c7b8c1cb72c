#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>

namespace vorna {

// How often a fix is taken: the least time between two taken fixes while moving and while
// still. Replaced, never changed.
class SendCadence final
{
public:
    SendCadence() = default;
    SendCadence(std::chrono::milliseconds moving, std::chrono::milliseconds still,
                double speedThreshold);

    std::chrono::milliseconds moving() const { return m_moving; }
    std::chrono::milliseconds still() const { return m_still; }
    double speedThreshold() const { return m_speedThreshold; }

    // True without a last taken time, else when the interval for the speed has passed (the
    // still interval below the threshold, the moving one otherwise or without a speed).
    bool shouldSend(const std::optional<QDateTime> &lastTaken, const QDateTime &now,
                    std::optional<double> speed) const;
    // The server's hint held to 3..30 s becomes the moving interval; the still interval
    // never shrinks. No hint: unchanged.
    SendCadence withServerHint(std::optional<qint64> hintMs) const;

private:
    std::chrono::milliseconds m_moving{5000};
    std::chrono::milliseconds m_still{15000};
    double m_speedThreshold = 1.0;
};

}  // namespace vorna
