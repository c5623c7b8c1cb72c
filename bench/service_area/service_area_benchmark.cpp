// The service-area editor over 40 other merchants' areas of 60 corners each: a frame of its
// map while it pans, and the end of a freehand trace of 2,000 points (simplified, checked and
// turned into corners), each against the 16 ms of one frame at 60 Hz (a sleep of that length
// in the same run). No tiles are drawn; map_benchmark measures those.
#include "features/service_area/api/service_area_editor.h"

#include "core/widget/map/map_camera.h"
#include "core/widget/map/vorna_map.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>

#include <QTest>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using vorna::AdminServiceAreaOutline;
using vorna::GeoPoint;
using vorna::ServiceAreaEditor;

constexpr int kOutlines = 40;
constexpr int kCorners = 60;
constexpr int kTracePoints = 2000;

// Forty rough circles in an 8 × 5 grid around the city.
QCoro::Task<std::vector<AdminServiceAreaOutline>> neighbours()
{
    std::vector<AdminServiceAreaOutline> outlines;
    for (int i = 0; i < kOutlines; ++i) {
        const GeoPoint centre(27.68 + (i / 8) * 0.012, 85.28 + (i % 8) * 0.012);
        AdminServiceAreaOutline outline{.id = QString::number(i), .displayName = QStringLiteral("Merchant")};
        for (int k = 0; k < kCorners; ++k) {
            const double angle = 2 * std::numbers::pi * k / kCorners;
            const double radius = 0.005 * (1 + 0.1 * std::sin(angle * 7));
            outline.ring.append(GeoPoint(centre.latitude() + radius * std::sin(angle),
                                         centre.longitude() + radius * std::cos(angle)));
        }
        outlines.push_back(std::move(outline));
    }
    co_return outlines;
}

QCoro::Task<int> savedNowhere(QList<GeoPoint>, std::optional<GeoPoint>)
{
    co_return 0;
}

// A wiggly closed loop, as a hand traces one.
QList<QPointF> wigglyTrace()
{
    QList<QPointF> trace;
    for (int i = 0; i < kTracePoints; ++i) {
        const double t = 2 * std::numbers::pi * i / kTracePoints;
        const double radius = 180 + 25 * std::sin(t * 83) + 10 * std::cos(t * 211);
        trace.append(QPointF(640 + radius * std::cos(t), 260 + radius * std::sin(t)));
    }
    return trace;
}

ServiceAreaEditor *editor = nullptr;

void panFrame(benchmark::State &state)
{
    vorna::VornaMap *map = editor->map();
    int step = 0;
    for (auto _ : state) {
        const double direction = (step++ / 40) % 2 == 0 ? 1.0 : -1.0;
        map->setCamera(map->camera()->pannedBy(QPointF(6, 3) * direction));
        map->repaint();
    }
}

void traceFinish(benchmark::State &state)
{
    const QList<QPointF> trace = wigglyTrace();
    for (auto _ : state) {
        editor->setMode(ServiceAreaEditor::Mode::draw);
        editor->finishTrace(trace);
        if (editor->points().size() < 3)
            state.SkipWithError("the trace gave no ring");
    }
}

using vorna::bench::frameBudget;

BENCHMARK(panFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(traceFinish)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::ThemedWindow themed;
    editor = new ServiceAreaEditor({.dealerId = QStringLiteral("own"),
                                    .ring = QList<GeoPoint>{{27.70, 85.30}, {27.70, 85.32}, {27.72, 85.31}},
                                    .save = &savedNowhere,
                                    .loadOthers = &neighbours},
                                   &themed.window());
    themed.show({1280, 1200}, {editor});
    if (!QTest::qWaitFor([] { return editor->mapReady() && editor->others().size() == kOutlines; }, 10'000)) {
        std::fprintf(stderr, "the editor did not load its outlines\n");
        return 1;
    }
    std::printf("%zu outlines of %d corners, %lld markers; a trace of %d points\n", editor->others().size(),
                kCorners, static_cast<long long>(editor->map()->markers().size()), kTracePoints);
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"panFrame", "frameBudget", 0.25}, {"traceFinish", "frameBudget", 1.0}});
}
