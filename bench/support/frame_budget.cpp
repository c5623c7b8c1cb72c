/*
 * Sleeps 16 ms in each iteration, so its real time stands for one frame.
 */
#include "frame_budget.h"

#include <chrono>
#include <thread>

namespace vorna::bench {

void frameBudget(benchmark::State &state)
{
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

}  // namespace vorna::bench
