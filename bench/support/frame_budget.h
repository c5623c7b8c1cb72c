#pragma once

#include <benchmark/benchmark.h>

namespace vorna::bench {

// One 60 Hz frame (16 ms) slept per iteration: the baseline that a frame's work is
// measured as a share of.
void frameBudget(benchmark::State &state);

}  // namespace vorna::bench
