/*
 * Checks a resend-style countdown that ticks once a second on a fake clock, so minutes pass
 * without waiting. Attaching a controller lets outside code restart the countdown, and a callback
 * reports changes. The clock is declared first in each timed test and so outlives the countdown
 * that runs on it.
 */
#include "core/utils/otp_countdown.h"
#include "core/utils/otp_timer_button_controller.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using vorna::ButtonState;

TEST(OtpCountdownTest, CountsDownThenEnablesOnTheTickAfterZero)
{
    vorna::test::FakeClock clock;
    vorna::OtpTimerButtonController controller;
    int changes = 0;
    vorna::OtpCountdown countdown(60, [&] { ++changes; });
    countdown.attach(&controller);
    EXPECT_EQ(countdown.state(), ButtonState::timer);
    EXPECT_EQ(countdown.remaining(), 60);
    EXPECT_FALSE(countdown.isEnabled());
    EXPECT_EQ(changes, 1);

    clock.advance(1s);
    EXPECT_EQ(countdown.remaining(), 59);
    clock.advance(59s);
    EXPECT_EQ(countdown.remaining(), 0);
    EXPECT_FALSE(countdown.isEnabled());
    clock.advance(999ms);
    EXPECT_FALSE(countdown.isEnabled());
    clock.advance(1ms);
    EXPECT_TRUE(countdown.isEnabled());
    // One change comes from the start and 61 from the ticks: 60 bring the count from 60 to 0, and
    // one more enables the button.
    EXPECT_EQ(changes, 1 + 61);
    EXPECT_EQ(clock.pendingTimers(), 0u);

    controller.startTimer();
    EXPECT_EQ(countdown.state(), ButtonState::timer);
    EXPECT_EQ(countdown.remaining(), 60);
}

TEST(OtpCountdownTest, StartTimerDuringTheCountdownRestartsIt)
{
    vorna::test::FakeClock clock;
    vorna::OtpTimerButtonController controller;
    // An empty callback is accepted, and the count still runs.
    vorna::OtpCountdown countdown(60, {});
    countdown.attach(&controller);
    clock.advance(40s);
    EXPECT_EQ(countdown.remaining(), 20);
    controller.startTimer();
    EXPECT_EQ(countdown.remaining(), 60);
    // A restart must replace the running timer. A second one would count down two steps a second.
    EXPECT_EQ(clock.pendingTimers(), 1u);
    clock.advance(1s);
    EXPECT_EQ(countdown.remaining(), 59);
}

TEST(OtpCountdownTest, RemovalStopsTheTimerAndDetachesTheController)
{
    vorna::test::FakeClock clock;
    vorna::OtpTimerButtonController controller;
    int changes = 0;
    auto countdown = std::make_unique<vorna::OtpCountdown>(60, [&] { ++changes; });
    countdown->attach(&controller);
    clock.advance(5s);
    countdown.reset();
    EXPECT_EQ(clock.pendingTimers(), 0u);
    // Keeps the count reached after five seconds, so that any later callback shows up as a
    // difference.
    const int before = changes;
    clock.advance(120s);
    controller.startTimer();  // no button: nothing happens
    EXPECT_EQ(changes, before);

    // The controller may also go first.
    vorna::OtpCountdown other(60, {});
    {
        vorna::OtpTimerButtonController shortLived;
        other.attach(&shortLived);
    }
    clock.advance(1s);
    EXPECT_EQ(other.remaining(), 59);
}

TEST(OtpCountdownTest, TextFormsOfTheKinds)
{
    EXPECT_EQ(vorna::toString(vorna::ButtonType::elevatedButton), u"ButtonType.elevatedButton");
    EXPECT_EQ(vorna::toString(vorna::ButtonType::textButton), u"ButtonType.textButton");
    EXPECT_EQ(vorna::toString(vorna::ButtonType::outlinedButton), u"ButtonType.outlinedButton");
    EXPECT_EQ(vorna::toString(ButtonState::enableButton), u"ButtonState.enableButton");
    EXPECT_EQ(vorna::toString(ButtonState::loading), u"ButtonState.loading");
    EXPECT_EQ(vorna::toString(ButtonState::timer), u"ButtonState.timer");
}

}  // namespace
