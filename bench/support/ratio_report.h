#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorna::bench {

// A measured benchmark and the baseline it is compared with, by registered name, with the
// largest ratio it is held to, if any.
struct Ratio
{
    std::string measured;
    std::string baseline;
    std::optional<double> target = std::nullopt;
};

// "ratio 1.23, target <= 1.50, met", or the ratio alone without a target. Every target a
// benchmark prints ends its line with "met" or "missed" (scripts/bench.sh lists the misses).
std::string describeRatio(double ratio, std::optional<double> target);

// "+32.1 MiB, target <= +40 MiB, met": what a measurement adds over its baseline against
// the most it may add.
std::string describeAllowance(double added, double allowance, const char *unit);

// Runs the registered Google benchmarks, then prints measured / baseline (mean real time
// per iteration) for each pair with its target. Returns 1 when a benchmark failed, a pair
// is missing or a target is missed.
int runAndReportRatios(int argc, char **argv, const std::vector<Ratio> &ratios);

}  // namespace vorna::bench
