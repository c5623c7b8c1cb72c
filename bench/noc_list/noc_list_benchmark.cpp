// The dealer's gas-buyers record with 2,000 lines: a frame while its preview table scrolls,
// against the 16 ms of one frame at 60 Hz.
#include "features/noc_list/presentation/noc_list_page.h"

#include "core/widget/lists/vorna_table_view.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QThread>

namespace {

using Json = nlohmann::ordered_json;

// Loads a large record into the list page through a scripted local server and times frames of its
// table while it scrolls. main scripts the answer first, then creates and shows the page, and
// pumps events until the table holds the rows. Only then do the benchmarks run, which reach the
// page through a global pointer.
constexpr int kLines = 2000;

QByteArray bigRecord()
{
    // Values follow from the index, so each run gets the same record. Index 4 gives serial 5, date
    // 2025-03-05, phone "9810000004", quantity 2, amount 3820 and a signature; indices divisible
    // by 9 have an empty name and phone and are flagged as missing contact.
    Json rows = Json::array();
    for (int index = 0; index < kLines; ++index)
        rows.push_back({{"serial", index + 1},
                        {"businessDate", "2025-03-0" + std::to_string(1 + index % 7)},
                        {"name", index % 9 ? "Sita Shrestha " + std::to_string(index) : ""},
                        {"address", "Kalimati-13, Kathmandu"},
                        {"phone", index % 9 ? "98" + std::to_string(10000000 + index) : ""},
                        {"qty", 1 + index % 3},
                        {"rate", 1910},
                        {"amount", (1 + index % 3) * 1910},
                        {"signed", index % 4 == 0},
                        {"missingContact", index % 9 == 0}});
    return QByteArray::fromStdString(
        Json({{"rows", rows}, {"totals", {{"qty", 4000}, {"amount", 7640000}}},
              {"orderCount", kLines}, {"hasAddress", true}})
            .dump());
}

// Set by main before the benchmarks run; the page is created with the themed window as its parent.
vorna::NocListPage *page = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->table());
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    platform.server().on("GET", "/v2/dealers/d1/noc-list",
                         vorna::test::ScriptedResponse::json(200, bigRecord()));
    vorna::bench::ThemedWindow themed;
    // A fixed date instead of today's keeps runs comparable; it equals the latest business date
    // among the rows.
    page = new vorna::NocListPage(QStringLiteral("d1"), vorna::NocListRepository(),
                                  [] { return QStringLiteral("2025-03-07"); }, &themed.window());
    themed.show({1280, 720}, {page});
    // 2,000 lines take a while to decode in a debug build: wait up to 20 s for them.
    QElapsedTimer waited;
    waited.start();
    // The null check comes first because the table may not exist yet. Exactly 2,000 rows still
    // count as waiting: the loop goes on until the model has more rows than the record has lines,
    // or the time is up.
    while ((!page->table() || page->table()->model()->rowCount() <= kLines) &&
           waited.elapsed() < 20'000) {
        vorna::bench::settle(1, {});
        // The short sleep keeps the wait from taking a whole processor core.
        QThread::msleep(2);
    }
    vorna::bench::settle(50, {});
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
