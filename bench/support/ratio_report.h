#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorna::bench {

// A measured benchmark and the baseline it is compared with, by registered name.
struct Ratio
{
    std::string measured;
    std::string baseline;
};

// Runs the registered Google benchmarks, then prints measured / baseline (mean real time
// per iteration) for each pair. Returns 1 when a benchmark failed or a pair is missing.
int runAndReportRatios(int argc, char **argv, const std::vector<Ratio> &ratios);

}  // namespace vorna::bench
