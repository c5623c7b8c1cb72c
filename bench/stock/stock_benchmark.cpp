// The dealer's Stock tab with 40 brands and 1,000 movements: a frame while the ledger
// scrolls, against the 16 ms of one frame at 60 Hz.
#include "features/ordering/api/brand_cubit.h"
#include "features/stock/presentation/stock_entry_cubit.h"
#include "features/stock/presentation/stock_ledger_cubit.h"
#include "features/stock/presentation/stock_ledger_page.h"
#include "features/stock/presentation/stock_pending_cubit.h"

#include "core/bloc/provider.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QScrollArea>

namespace {

using Json = nlohmann::ordered_json;

// Builds the stock answer as a single page holding the balances and the movements. The modulo
// terms vary the rows in a fixed pattern, so each run lays out the same content: movement 42 is
// "Brand 2", out, 3 full, with a note, while 41 is "Brand 1", in, 2 full, with an empty one.
QByteArray bigLedger()
{
    Json balances = Json::array();
    // Full counts run from 10 to 49 around the threshold of 12: brands 0 and 1 fall below it and
    // brand 2 meets it.
    for (int brand = 0; brand < 40; ++brand)
        balances.push_back({{"brandId", "b" + std::to_string(brand)},
                            {"brandName", "Brand " + std::to_string(brand)},
                            {"full", 10 + brand},
                            {"half", brand % 3},
                            {"empty", brand % 7},
                            {"lowStockThreshold", 12}});
    Json items = Json::array();
    for (int index = 0; index < 1000; ++index)
        items.push_back({{"id", "m" + std::to_string(index)},
                         {"brandNameSnapshot", "Brand " + std::to_string(index % 40)},
                         {"direction", index % 2 ? "in" : "out"},
                         {"qtyFull", 1 + index % 5},
                         {"counterpartyLabel", "Sita Sharma"},
                         {"note", index % 3 ? "" : "Exchanged at the counter"},
                         {"occurredAt", "2025-03-06T18:15:00.000Z"}});
    // With hasMore false the answer declares itself complete, so the 1,000 rows need no second
    // page.
    return QByteArray::fromStdString(
        Json({{"items", items}, {"page", 1}, {"hasMore", false}, {"balances", balances}}).dump());
}

// Set by main before the benchmarks run, as the benchmark function cannot be handed the page.
vorna::StockLedgerPage *page = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->scrollArea());
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    vorna::test::FakePlatformServer &server = platform.server();
    // Routes are scripted before the page and its holders exist, because a request to an
    // unscripted route is answered with 404.
    server.on("GET", "/v2/brands", vorna::test::ScriptedResponse::json(200, "[]"));
    server.on("GET", "/v2/dealers/d1/stock", vorna::test::ScriptedResponse::json(200, bigLedger()));
    server.on("GET", "/v2/dealers/d1/stock/pending",
              vorna::test::ScriptedResponse::json(200, R"({"items": []})"));
    vorna::bench::ThemedWindow themed;
    vorna::BrandCubit brands;
    themed.scope().provide(&brands);
    // Must stay the id used in the scripted stock routes above.
    const QString dealer = QStringLiteral("d1");
    // The page takes over the three holders, while the brand holder stays a local of main and is
    // lent through the scope.
    page = new vorna::StockLedgerPage(std::make_unique<vorna::StockLedgerCubit>(dealer),
                                      std::make_unique<vorna::StockPendingCubit>(dealer),
                                      std::make_unique<vorna::StockEntryCubit>(dealer),
                                      &themed.window());
    themed.show({420, 860}, {page});
    // The state check comes first since the pointer is null in other states. Waiting for the rows
    // as well as the state matters: data can be loaded before its rows are built, and scrolling a
    // part-filled list would measure less work.
    vorna::bench::settle(500, [] {
        const auto *loaded = page->ledger().state().as<vorna::StockLedgerLoaded>();
        return loaded && page->movementRows().size() == 1000;
    });
    // The limit of 0.25 allows a scroll frame 4 ms of the 16 ms budget.
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
