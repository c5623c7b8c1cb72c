// Frame cost of a confetti burst over the sliding puzzle: each frame moves the pieces one step
// and paints the whole page into an image, against the 16 ms of a 60 Hz frame. The burst is
// played again whenever its pieces have fallen away, so that every frame carries pieces.
#include "features/puzzle/presentation/cylinder_puzzle_page.h"

#include "core/widget/feedback/confetti_burst.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vorna;

CylinderPuzzlePage *page = nullptr;

void confettiOverPuzzle(benchmark::State &state)
{
    ConfettiBurst *burst = page->confetti();
    burst->setReducedMotion(false);
    burst->setSeed(3);
    burst->play();
    bench::renderFrames(state, page, [burst] {
        if (burst->particleCount() == 0)
            burst->play();
        burst->advance();
    });
    burst->stop();
}

using bench::frameBudget;

BENCHMARK(confettiOverPuzzle)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const bench::BenchApplication application(argc, argv);
    bench::ThemedWindow window;
    QRandomGenerator random(7);
    page = new CylinderPuzzlePage(&window.window(), &random);
    window.show(QSize(420, 900), {page});
    bench::settle(20);
    std::vector<char *> arguments(argv, argv + argc);
    char minTime[] = "--benchmark_min_time=0.5";
    arguments.insert(arguments.begin() + 1, minTime);
    return bench::runAndReportRatios(int(arguments.size()), arguments.data(),
                                     {{"confettiOverPuzzle", "frameBudget", 0.25}});
}
