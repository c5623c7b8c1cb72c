// Waiting for a task at most a limit on the app's clock.
#include "core/bloc/wait_at_most.h"
#include "core/network/shared_result.h"

#include "fake_clock.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// A task that ends when the test says: normally, or by throwing.
QCoro::Task<void> gated(std::shared_ptr<SharedResult<bool>> gate)
{
    SharedAwaiter<bool> opened{std::move(gate)};
    if (!co_await opened)
        throw std::runtime_error("failed");
}

TEST(WaitAtMostTest, EndsWithTheTaskOrAtTheLimit)
{
    FakeClock clock;
    const struct
    {
        const char *name;
        std::optional<bool> taskEnds;  // none: it hangs; false: it throws
        bool inTime;
    } cases[] = {{"ends", true, true}, {"throws", false, true}, {"hangs", std::nullopt, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto gate = std::make_shared<SharedResult<bool>>();
        QCoro::Task<bool> wait = waitAtMost(gated(gate), 5s);
        clock.advance(4900ms);
        if (c.taskEnds)
            gate->complete(*c.taskEnds);
        else
            clock.advance(100ms);
        EXPECT_EQ(runTask(std::move(wait)), c.inTime);
        // The task may still end after the limit; nothing waits for it then.
        if (!c.taskEnds)
            gate->complete(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(clock.pendingTimers(), 0u);
    }
}

}  // namespace
}  // namespace vorna::test
