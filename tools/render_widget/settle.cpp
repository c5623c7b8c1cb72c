#include "settle.h"

#include "core/bloc/owner.h"
#include "wait_for_events.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace vorna::render {

void settleLaunchedWork(std::size_t before, int limitMs)
{
    // Passes in a row that must find no work running: an ended coroutine's follow-up may be a
    // posted call or a zero timer, which the dispatcher may leave to its next round.
    constexpr int kQuietPasses = 3;
    QDeadlineTimer deadline(limitMs);
    int quiet = 0;
    while (quiet < kQuietPasses && !deadline.hasExpired()) {
        if (launchedRunning() > before) {
            quiet = 0;
            test::waitForEvents(std::chrono::milliseconds(10));
            continue;
        }
        QApplication::processEvents();
        if (launchedRunning() <= before)
            ++quiet;
    }
}

void settleUntil(const std::function<bool()> &ready, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!ready() && !deadline.hasExpired())
        test::waitForEvents(std::chrono::milliseconds(10));
}

}  // namespace vorna::render
