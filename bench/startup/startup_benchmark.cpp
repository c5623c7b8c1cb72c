// Time from process start to the first frame of vorna, and its resident memory then,
// each against a bare Qt Widgets window started the same way in the same run, with the
// phases of vorna's start-up (logged on vorna.startup) placed after the launch.
#include "first_frame_probe.h"
#include "library_footprint.h"
#include "ratio_report.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using vorna::bench::describeAllowance;
using vorna::bench::describeRatio;
using vorna::bench::FirstFrame;
using vorna::bench::measureFirstFrame;

// Time is judged as a ratio to the bare window, memory as a difference from it in MiB.
constexpr double kTimeTarget = 1.5;
constexpr double kMemoryAllowanceMiB = 40;

// "startup <phase> at <steady clock ms>" lines, each placed after the launch.
std::vector<std::pair<QByteArray, double>> phasesOf(const QByteArray &log, double launchedMs)
{
    // With a launch at 5000, "startup window at 5120.5" gives the phase "window" at 120.5 ms. The
    // offsets 8 and 4 are the lengths of "startup " and " at ".
    std::vector<std::pair<QByteArray, double>> phases;
    for (const QByteArray &line : log.split('\n')) {
        const qsizetype start = line.indexOf("startup ");
        // Searching from the end keeps a phase name whole when it contains " at " itself.
        const qsizetype at = line.lastIndexOf(" at ");
        if (start < 0 || at <= start)
            continue;
        bool ok = false;
        const double ms = line.mid(at + 4).trimmed().toDouble(&ok);
        // A line whose tail is not a number is dropped, so other log text that happens to hold
        // both words adds no phase.
        if (ok)
            phases.emplace_back(line.mid(start + 8, at - start - 8), ms - launchedMs);
    }
    return phases;
}

// Takes its own copy, so sorting leaves the caller's samples in run order. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives 3. No samples give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QDir build(QStringLiteral(VORNA_BUILD_DIR));
    const QString vorna = build.filePath(QStringLiteral("vorna"));
    const QString bare = build.filePath(QStringLiteral("bench/bare_window"));
    // An argument that is zero, negative or not a number ends up as one run, which keeps the
    // sample lists from being empty.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    std::vector<double> vornaTimes, bareTimes, vornaMemory, bareMemory;
    // Remembers phases in the order they were first logged, since the map below sorts them by
    // name.
    std::vector<QByteArray> phaseOrder;
    std::map<QByteArray, std::vector<double>> phaseTimes;
    // vorna's first frame is the launch background its window opens with; the splash
    // page's first frame is the first screen.
    const QByteArray vornaScreen = "app's first frame drawn";
    // The probe looks for this text anywhere in the log, and it is also part of vorna's longer
    // marker, so the two must not be swapped.
    const QByteArray bareScreen = "first frame drawn";
    measureFirstFrame(vorna, vornaScreen);  // warm the file cache for both
    measureFirstFrame(bare, bareScreen);
    // The programs take turns, so a slow spell of the machine tends to touch both sets of samples
    // instead of one.
    for (int i = 0; i < runs; ++i) {
        const FirstFrame a = measureFirstFrame(vorna, vornaScreen);
        const FirstFrame b = measureFirstFrame(bare, bareScreen);
        vornaTimes.push_back(a.milliseconds);
        vornaMemory.push_back(a.residentMiB);
        for (const auto &[phase, ms] : phasesOf(a.log, a.launchedMs)) {
            // A phase missing from some runs has fewer samples, and its median rests on those
            // alone.
            if (std::find(phaseOrder.begin(), phaseOrder.end(), phase) == phaseOrder.end())
                phaseOrder.push_back(phase);
            phaseTimes[phase].push_back(ms);
        }
        bareTimes.push_back(b.milliseconds);
        bareMemory.push_back(b.residentMiB);
    }
    const double vt = median(vornaTimes), bt = median(bareTimes);
    const double vm = median(vornaMemory), bm = median(bareMemory);
    std::printf("vorna's start-up, median time after the launch, and since the phase before:\n");
    double previous = 0;
    for (const QByteArray &phase : phaseOrder) {
        const double at = median(phaseTimes[phase]);
        // The step is the difference of two medians, not a median of differences: medians of 120
        // and 180 ms print +60. The first phase counts from the launch.
        std::printf("  %-36s %7.1f ms  +%6.1f ms\n", phase.constData(), at, at - previous);
        previous = at;
    }
    // A launch that times out is recorded as 0 ms. With nine runs, five such zeros bring the
    // median to 0 and the comparison is off, while four do not.
    const bool measured = vt > 0 && bt > 0;
    const double timeRatio = measured ? vt / bt : 0;
    std::printf("start-up to the first screen (median of %d): vorna %.1f ms, bare Qt window"
                " %.1f ms, %s\n",
                runs, vt, bt,
                measured ? describeRatio(timeRatio, kTimeTarget).c_str() : "not measured");
    std::printf("resident memory at first frame: vorna %.1f MiB, bare Qt window %.1f MiB,"
                " ratio %.2f, %s\n",
                vm, bm, bm > 0 ? vm / bm : 0,
                describeAllowance(vm - bm, kMemoryAllowanceMiB, "MiB").c_str());
    // These figures explain the start-up cost; they have no part in the exit status.
    const QString library = build.filePath(QStringLiteral("data/app.so"));
    if (const auto footprint = vorna::bench::readLibraryFootprint(library))
        std::printf("app library loaded before the first frame: %.1f MB (%.1f MB of it mapped),"
                    " %lld relocations\n",
                    double(footprint->bytes) / 1e6, double(footprint->mappedBytes) / 1e6,
                    static_cast<long long>(footprint->relocations));
    else
        std::printf("app library %s: does not read as a 64-bit ELF library\n", qPrintable(library));
    const bool met = timeRatio <= kTimeTarget && vm - bm <= kMemoryAllowanceMiB;
    // An unmeasured run leaves the ratio at 0, which would pass the time target, so it has to be
    // ruled out here. Medians of 300 and 200 ms give exactly 1.5 and still pass.
    return measured && met ? 0 : 1;
}
