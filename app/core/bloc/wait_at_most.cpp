/*
 * Races a task against a timer of the current Clock. Both sides share one WaitRace, and the first
 * to call finish() sets the result that waitAtMost() returns.
 */
#include "wait_at_most.h"

#include "owner.h"

#include "core/utils/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace vorna {

namespace {

// Whichever ends first, the task or the limit, wakes the waiting coroutine once.
struct WaitRace
{
    bool finished = false;
    bool inTime = false;
    std::coroutine_handle<> waiter{};
    Clock::TimerId timer = 0;

    void finish(bool taskEnded)
    {
        // The loser returns here: with a limit of 50 ms and a task of 80 ms, the timer sets inTime
        // to false and the task's later call changes nothing.
        if (finished)
            return;
        finished = true;
        inTime = taskEnded;
        if (taskEnded && timer != 0)
            Clock::current().cancelTimer(timer);
        timer = 0;
        // The handle is taken out before resuming, since the coroutine may run to its end and free
        // its frame inside resume().
        if (const std::coroutine_handle<> handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

struct WaitRaceAwaiter
{
    std::shared_ptr<WaitRace> race;

    // Does not suspend when the race is already over: finish() has run, and nothing would wake a
    // waiter stored afterwards.
    bool await_ready() const noexcept { return race->finished; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiter = handle; }
    bool await_resume() const noexcept { return race->inTime; }
};

QCoro::Task<void> runToEnd(QCoro::Task<void> task, std::shared_ptr<WaitRace> race)
{
    try {
        co_await task;
    } catch (...) {
        // Ignored: the caller only waits.
    }
    // Woken from the event loop, not from inside this frame.
    QTimer::singleShot(0, QCoreApplication::instance(), [race] { race->finish(true); });
}

}  // namespace

QCoro::Task<bool> waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<WaitRace>();
    race->timer = Clock::current().startTimer(limit, [race] {
        race->timer = 0;
        race->finish(false);
    });
    launch(runToEnd(std::move(task), race));
    WaitRaceAwaiter awaiter{race};
    co_return co_await awaiter;
}

}  // namespace vorna
