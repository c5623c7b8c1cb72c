// A dealer's analytics answer of about 200 kB (a year of days and a series point per day):
// decoding it into the analytics document against a plain JSON parse of the same answer.
#include "features/business/data/models/dealer_analytics_model.h"

#include "core/utils/json_parse.h"

#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace {

using Json = nlohmann::ordered_json;

// Built once and shared by both benchmarks. At about 120 bytes a day, 1700 days come to roughly
// 200 kB. Index 13 gives the date 2025-2-14, 16 orders and a revenue of 7402 in byDay, 11247 in
// series. Days stop at 28, so each date exists in its month; the dates start over after 84
// entries.
const QByteArray &analyticsAnswer()
{
    static const QByteArray answer = [] {
        Json byDay = Json::array();
        Json series = Json::array();
        // About 120 bytes a day on the wire.
        for (int i = 0; i < 1700; ++i) {
            const std::string date = "2025-" + std::to_string(1 + i % 12) + "-" +
                                     std::to_string(1 + i % 28);
            byDay.push_back({{"date", date}, {"orderCount", 3 + i % 17}, {"revenue", 1850.5 * (i % 9)}});
            series.push_back({{"key", date}, {"orderCount", 3 + i % 17}, {"revenue", 1874.5 * (i % 7)}});
        }
        const Json body = {{"from", "2024-04-02"},
                           {"to", "2025-04-02"},
                           {"byDay", byDay},
                           {"totals",
                            {{"orderCount", 4810}, {"revenue", 7125000.5}, {"avgPrice", 1484.4},
                             {"activeCustomers", 310}}},
                           {"series", series}};
        return QByteArray::fromStdString(body.dump());
    }();
    return answer;
}

// Parsing is inside the timed loop, so the result is the parse plus the building of the model,
// including the release of both.
void decodeAnalytics(benchmark::State &state)
{
    const QByteArray &answer = analyticsAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::DealerAnalyticsModel::fromMap(vorna::parseJson(answer)));
    // Both benchmarks count the same bytes per round, which makes their throughput figures
    // comparable.
    state.SetBytesProcessed(state.iterations() * answer.size());
}

// The lower bound to compare with: the same bytes read into a generic JSON tree, with no model
// built from it.
void plainParse(benchmark::State &state)
{
    const QByteArray &answer = analyticsAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Json::parse(answer.constData(), answer.constData() + answer.size()));
    state.SetBytesProcessed(state.iterations() * answer.size());
}

BENCHMARK(decodeAnalytics)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // With 2.0, parsing and decoding together are measured against two plain parses.
    return vorna::bench::runAndReportRatios(argc, argv, {{"decodeAnalytics", "plainParse", 2.0}});
}
