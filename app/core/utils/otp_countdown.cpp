/*
 * Runs a countdown as a chain of one-shot timers: start() sets the full duration, and each tick
 * lowers the count and schedules the next until the button is enabled. At most one timer is
 * pending, its id kept in m_timer so that a restart or the destructor can cancel it.
 */
#include "core/utils/otp_countdown.h"

#include "core/utils/otp_timer_button_controller.h"

namespace vorna {

// The listener captures this, but the countdown holds its only lasting owner, so the controller's
// weak pointer expires with it.
OtpCountdown::OtpCountdown(int durationSeconds, std::function<void()> changed)
    : m_duration(durationSeconds)
    , m_changed(std::move(changed))
    , m_startListener(std::make_shared<std::function<void()>>([this] { start(); }))
{}

OtpCountdown::~OtpCountdown()
{
    stop();
}

void OtpCountdown::attach(OtpTimerButtonController *controller)
{
    start();
    if (controller)
        controller->addListeners(m_startListener);
}

void OtpCountdown::start()
{
    // Without this, a restart in mid-count would leave the old timer running and count twice as
    // fast.
    stop();
    m_state = ButtonState::timer;
    m_remaining = m_duration;
    if (m_changed)
        m_changed();
    scheduleTick();
}

void OtpCountdown::scheduleTick()
{
    m_timer = Clock::current().startTimer(std::chrono::seconds(1), [this] {
        // Cleared before tick(), which may store the id of the next timer; clearing afterwards
        // would lose that id.
        m_timer.reset();
        tick();
    });
}

void OtpCountdown::tick()
{
    // A duration of 2 shows 2, 1 and 0, and the third tick enables the button without scheduling
    // another.
    if (m_remaining != 0) {
        --m_remaining;
        scheduleTick();
    } else {
        m_state = ButtonState::enableButton;
    }
    if (m_changed)
        m_changed();
}

void OtpCountdown::stop()
{
    if (m_timer)
        Clock::current().cancelTimer(*m_timer);
    m_timer.reset();
}

}  // namespace vorna
