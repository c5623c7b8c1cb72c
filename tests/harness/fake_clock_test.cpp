/*
 * Runs timers and a coroutine sleep on a clock that the test moves by hand, and checks that they
 * end by deadline. Each test constructs its FakeClock before it uses vorna::Clock::current(), so
 * that what it starts there is driven by advance().
 */
#include "fake_clock.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(FakeClockTest, TimersFireInDeadlineOrderOnlyWhenAdvanced)
{
    vorna::test::FakeClock clock;
    std::vector<int> fired;
    vorna::Clock &current = vorna::Clock::current();
    current.startTimer(300ms, [&] { fired.push_back(300); });
    current.startTimer(100ms, [&] {
        fired.push_back(100);
        // Started during the step and due inside it: fires in the same advance.
        current.startTimer(50ms, [&] { fired.push_back(150); });
    });
    const auto cancelled = current.startTimer(200ms, [&] { fired.push_back(200); });
    current.cancelTimer(cancelled);

    // 99 ms stops one short of the earliest deadline. The next 201 ms end exactly at 300, so a
    // timer due on the last millisecond of a step must fire too.
    clock.advance(99ms);
    EXPECT_TRUE(fired.empty());
    clock.advance(201ms);
    EXPECT_EQ(fired, (std::vector<int>{100, 150, 300}));
    EXPECT_EQ(current.monotonicMs(), 300);
    EXPECT_EQ(current.now().toMSecsSinceEpoch() - clock.now().addMSecs(-300).toMSecsSinceEpoch(),
              300);
}

TEST(FakeClockTest, SleepCompletesWhenTheClockPassesItsDelay)
{
    vorna::test::FakeClock clock;
    bool woke = false;
    const auto sleeper = [&]() -> QCoro::Task<void> {
        co_await vorna::Clock::current().sleep(60s);
        woke = true;
    };
    auto task = sleeper();
    clock.advance(59'999ms);
    EXPECT_FALSE(woke);
    clock.advance(1ms);
    EXPECT_TRUE(woke);
    vorna::test::runTask(std::move(task));
}

}  // namespace
