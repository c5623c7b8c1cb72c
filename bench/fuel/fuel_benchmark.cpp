// The fuel-price work that grows with the data: a 365-point trend painted at a page's
// width, against the 16 ms of one frame, and 1,000 depots read from their answer, against a
// plain parse of the same text.
#include "features/noc_price/api/noc_price_repository.h"
#include "features/noc_price/presentation/widgets/noc_price_trend_chart.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QImage>
#include <QPainter>

namespace {

// Times two kinds of fuel-price work: reading 1,000 depots from JSON, and painting a trend line of
// 365 values. plainParse and depotsRead parse the same kept text, so what depotsRead takes on top
// is the conversion into locations. trendPaint needs no answer and draws its own made-up prices
// into an image.
std::string depotsAnswer()
{
    nlohmann::ordered_json locations = nlohmann::ordered_json::array();
    for (int i = 0; i < 1000; ++i)
        locations.push_back({{"id", i},
                             {"name", "Depot " + std::to_string(i)},
                             {"nameNe", "डिपो " + std::to_string(i)},
                             {"category", "depot"},
                             {"coordinates", {{"latitude", 27 + i * 0.001},
                                              {"longitude", 85 + i * 0.001}}}});
    return nlohmann::ordered_json{{"locations", locations}}.dump();
}

const std::string &answerText()
{
    static const std::string text = depotsAnswer();
    return text;
}

void plainParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(answerText()));
}

void depotsRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorna::nocLocationsFromAnswer(nlohmann::ordered_json::parse(answerText())));
}

void trendPaint(benchmark::State &state)
{
    std::vector<double> values;
    // i * 37 % 11 steps through 0, 4, 8, 1, 5 and so on, so the prices zigzag between 1800 and
    // 1900 and repeat every 11 points.
    for (int i = 0; i < 365; ++i)
        values.push_back(1800 + (i * 37 % 11) * 10.0);
    // Made once outside the loop, so the laps time the painting alone.
    const vorna::NocTrendPainter painter(values, QColor(0x85, 0x48, 0x47), Qt::white);
    QImage frame(QSize(388, 96), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Antialiased edges blend with what lies beneath, so without the fill each lap would draw
        // over the last one.
        frame.fill(Qt::white);
        QPainter canvas(&frame);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paint(canvas, frame.size());
    }
}

using vorna::bench::frameBudget;

BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(depotsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(trendPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    // A tenth of a 16 ms frame is 1.6 ms. At 2.0 the conversion of the depots would take as long
    // as their parse.
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"trendPaint", "frameBudget", 0.10}, {"depotsRead", "plainParse", 2.0}});
}
