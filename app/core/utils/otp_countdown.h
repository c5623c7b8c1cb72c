#pragma once

#include "core/utils/clock.h"
#include "core/utils/otp_button_kinds.h"

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

class OtpTimerButtonController;

// The state of an OTP timer button: counts remaining() down from the duration once a second
// on the current clock, then enables the button on the tick after 0. changed runs after
// every change; destroying the countdown stops it.
class OtpCountdown final
{
public:
    OtpCountdown(int durationSeconds, std::function<void()> changed);
    ~OtpCountdown();

    OtpCountdown(const OtpCountdown &) = delete;
    OtpCountdown &operator=(const OtpCountdown &) = delete;

    // Starts the countdown and registers the restart with controller (may be null).
    void attach(OtpTimerButtonController *controller);
    // Restarts from the full duration.
    void start();

    ButtonState state() const { return m_state; }
    int remaining() const { return m_remaining; }
    bool isEnabled() const { return m_state == ButtonState::enableButton; }

private:
    void scheduleTick();
    void tick();
    void stop();

    const int m_duration;
    const std::function<void()> m_changed;
    std::shared_ptr<std::function<void()>> m_startListener;
    int m_remaining = 0;
    ButtonState m_state = ButtonState::timer;
    std::optional<Clock::TimerId> m_timer;
};

}  // namespace vorna
