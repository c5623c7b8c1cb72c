// Saving a signature: a 5,000-point signature made into its PNG, against one paint of the
// same strokes on the pad.
#include "features/signature/presentation/signature_pad_controller.h"

#include "bench_application.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// A signature as the mouse draws it: points a pixel or less apart along cursive loops.
const vorna::SignaturePadController &bigSignature()
{
    static vorna::SignaturePadController controller;
    if (controller.strokes().empty()) {
        controller.setBox(QSizeF(800, 220));
        controller.start(QPointF(10, 10));
        for (int i = 1; i < 5000; ++i)
            controller.add(QPointF(10 + i * 0.15, 110 + 60 * std::sin(i / 40.0)));
    }
    return controller;
}

void padPaint(benchmark::State &state)
{
    QImage screen(800, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        vorna::SignaturePadController::paintStrokes(painter, bigSignature().strokes());
    }
}

void pngEncode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bigSignature().toPng());
}

BENCHMARK(padPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(pngEncode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    return vorna::bench::runAndReportRatios(argc, argv, {{"pngEncode", "padPaint", 3.0}});
}
