/*
 * Runs the benchmarks through a reporter that keeps each run's time by name, then looks up both
 * names of a pair and divides one time by the other. Times are stored in nanoseconds, so
 * benchmarks reported in different units can be compared.
 */
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace vorna::bench {

namespace {

class CollectingReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // The adjusted time is per iteration in the run's own unit: 16 in milliseconds becomes
            // 16 * 1e9 / 1e3 = 16,000,000 ns. Aggregate runs have another run type and are not
            // stored.
            if (run.error_occurred)
                m_failed = true;
            else if (run.run_type == Run::RT_Iteration)
                m_nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool failed() const { return m_failed; }
    // Null when no run of that name was stored, for example because a command line filter left it
    // out.
    const double *nanoseconds(const std::string &name) const
    {
        const auto it = m_nanoseconds.find(name);
        return it == m_nanoseconds.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, double> m_nanoseconds;
    bool m_failed = false;
};

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

}  // namespace

std::string describeRatio(double ratio, std::optional<double> target)
{
    char text[96];
    // The verdict uses the unrounded ratio: 0.254 against 0.25 prints "ratio 0.25, target <= 0.25,
    // missed".
    if (target)
        std::snprintf(text, sizeof text, "ratio %.2f, target <= %.2f, %s", ratio, *target,
                      verdict(ratio <= *target));
    else
        std::snprintf(text, sizeof text, "ratio %.2f", ratio);
    return text;
}

std::string describeAllowance(double added, double allowance, const char *unit)
{
    char text[96];
    std::snprintf(text, sizeof text, "%+.1f %s, target <= +%.0f %s, %s", added, unit, allowance,
                  unit, verdict(added <= allowance));
    return text;
}

int runAndReportRatios(int argc, char **argv, const std::vector<Ratio> &ratios)
{
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool complete = !reporter.failed();
    std::printf("\n");
    for (const Ratio &ratio : ratios) {
        const double *measured = reporter.nanoseconds(ratio.measured);
        const double *baseline = reporter.nanoseconds(ratio.baseline);
        // A baseline of zero counts as not measured, which also keeps the division below valid.
        if (!measured || !baseline || *baseline <= 0) {
            std::printf("%s / %s: not measured\n", ratio.measured.c_str(), ratio.baseline.c_str());
            complete = false;
            continue;
        }
        const double value = *measured / *baseline;
        std::printf("%s / %s: %s\n", ratio.measured.c_str(), ratio.baseline.c_str(),
                    describeRatio(value, ratio.target).c_str());
        // The same unrounded comparison as in describeRatio, so the exit code agrees with the
        // printed verdict.
        if (ratio.target && value > *ratio.target)
            complete = false;
    }
    return complete ? 0 : 1;
}

}  // namespace vorna::bench
