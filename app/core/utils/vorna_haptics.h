#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// The two haptic cues, each complete when played; callers usually start them without
// waiting. The desktop has no haptic actuator, so the impacts are felt nowhere and only
// the pauses between them take their time.
class VornaHaptics final
{
public:
    // A light impact, 90 ms, a medium impact.
    static QCoro::Task<void> confirmSequence();
    // Three heavy impacts 80 ms apart.
    static QCoro::Task<void> refuseSequence();
};

}  // namespace vorna
