// Saving a signature: a 5,000-point signature made into its PNG, against one paint of the
// pad that shows it, at the pad's size.
#include "features/signature/presentation/signature_pad.h"
#include "features/signature/presentation/signature_pad_controller.h"

#include "bench_application.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>

namespace {

// A signature as the mouse draws it: points a pixel or less apart along cursive loops.
constexpr QSize kPadSize(800, vorna::SignaturePad::kHeight);

vorna::SignaturePadController &bigSignature()
{
    static vorna::SignaturePadController controller;
    if (controller.strokes().empty()) {
        controller.setBox(kPadSize);
        controller.start(QPointF(10, 10));
        for (int i = 1; i < 5000; ++i)
            controller.add(QPointF(10 + i * 0.15, 110 + 60 * std::sin(i / 40.0)));
    }
    return controller;
}

void padPaint(benchmark::State &state)
{
    vorna::SignaturePad pad(&bigSignature());
    pad.resize(kPadSize);
    QImage screen(kPadSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        pad.render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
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
