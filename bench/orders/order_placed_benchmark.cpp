// The order-placed scene: one painted frame at a time through its run against the 16 ms of
// one frame at 60 Hz.
#include "features/ordering/presentation/placed/order_placed_scene.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

struct SceneStage
{
    vorna::bench::ThemedWindow themed;
    vorna::OrderPlacedScene *scene = nullptr;
};
// The benchmark function receives just its state, so main points this at its own local stage
// before the runs start; the stage outlives them.
SceneStage *sceneStage = nullptr;

void sceneFrame(benchmark::State &state)
{
    vorna::bench::renderFrames(state, sceneStage->scene, [] { QApplication::processEvents(); });
    // A scene at rest with no time elapsed did not begin. One that played to its end is also at
    // rest but has elapsed time, so it passes.
    if (!sceneStage->scene->isRunning() && sceneStage->scene->elapsedMs() == 0)
        state.SkipWithError("the scene did not start");
}

using vorna::bench::frameBudget;

BENCHMARK(sceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    SceneStage shared;
    sceneStage = &shared;
    shared.scene = new vorna::OrderPlacedScene(126);
    shared.themed.show({420, 200}, {shared.scene});
    // Both names must match the registered functions; 0.25 of the 16 ms frame is 4 ms.
    return vorna::bench::runAndReportRatios(argc, argv, {{"sceneFrame", "frameBudget", 0.25}});
}
