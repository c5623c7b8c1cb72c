// The customer's order list: decoding a page of 1,000 orders (about 1 MB) into order
// documents against a plain JSON parse of it, and a frame of the painted list of those 1,000
// cards while it scrolls against the 16 ms of one frame at 60 Hz.
#include "features/order/api/order_list_page.h"
#include "features/order/presentation/views/widget/history_order_card_delegate.h"

#include "core/utils/json_parse.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QImage>
#include <QJsonDocument>

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;

// Compares the cost of turning a large order page into order models with two plain JSON parsers,
// and times the list that paints those orders. The page is generated once on first use and kept in
// a static, so the three decoding benchmarks read the same bytes. For the list, main shows an
// empty view first, then decodes the page, moves the orders into the row model and forces one
// layout and one drawing before the benchmarks run.
const QByteArray &orderPage()
{
    static const QByteArray page = [] {
        Json orders = Json::array();
        for (int i = 0; i < 1000; ++i) {
            // Each order has three lines, the last of them a delivery fee. The line total follows
            // the quantity: l = 1 gives quantity 2 and 1910 * 2 = 3820.
            Json lines = Json::array();
            for (int l = 0; l < 3; ++l) {
                lines.push_back({{"kind", l == 2 ? "delivery_fee" : "refill_exchange"},
                                 {"qty", l + 1},
                                 {"unitPrice", 1910},
                                 {"lineTotal", 1910 * (l + 1)},
                                 {"brandId", "brand-" + std::to_string(l)},
                                 {"brandNameSnapshot", "Himalayan Gas"}});
            }
            // Every third order is delivered and the others are under way, so the list paints a
            // mix of both. For i = 4 the id is "ord_100004" and the status "out_for_delivery".
            orders.push_back(
                {{"_id", "ord_" + std::to_string(100000 + i)},
                 {"orderNumber", "VOR-2612-" + std::to_string(100000 + i)},
                 {"dealerId", "d1"},
                 {"status", i % 3 == 0 ? "delivered" : "out_for_delivery"},
                 {"dealerNameSnapshot", "Sagarmatha Gas Sewa"},
                 {"lines", lines},
                 {"totals", {{"subtotal", 5730}, {"deliveryCharge", 50}, {"grandTotal", 5780}}},
                 {"delivery",
                  {{"text", "Baneshwor-10, Kathmandu, near the temple gate"},
                   {"etaAt", "2026-12-15T08:30:00.000Z"}}},
                 {"contact", {{"name", "Sita Sharma"}, {"phone", "9812345678"}}},
                 {"statusHistory",
                  {{{"status", "placed"}, {"at", "2026-12-15T06:30:00.000Z"}},
                   {{"status", "accepted"}, {"at", "2026-12-15T06:32:00.000Z"}}}},
                 {"placedAt", "2026-12-15T06:30:00.000Z"},
                 {"payment", {{"method", "cash"}, {"state", "unpaid"}}},
                 {"placedBy", {{"name", "Ram"}, {"roleTag", "agent"}}}});
        }
        Json body = {{"items", orders}, {"page", 1}, {"total", 18234}, {"hasMore", true}};
        return QByteArray::fromStdString(body.dump());
    }();
    return page;
}

// Each iteration covers both stages, the JSON parse and the building of the order models from it,
// and also the destruction of both results.
void decodeOrderPage(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::OrderListPage::fromMap(vorna::parseJson(page)));
    state.SetBytesProcessed(state.iterations() * page.size());
}

// Stops at the JSON value, so the distance to decodeOrderPage shows what parseJson and the order
// models cost together compared with the library's own parser.
void plainParse(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(page.constData(), page.constData() + page.size()));
    state.SetBytesProcessed(state.iterations() * page.size());
}

// A second baseline from another parser on the same bytes; it reports time only, without a
// throughput.
void qtParse(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(page));
}

// The list of the 1,000 decoded cards in a window of the app's width.
struct Stage
{
    vorna::bench::ThemedWindow themed;
    // A plain pointer, null until main creates the list and passes it to the themed window.
    vorna::PagedListView *list = nullptr;
};
// Benchmark functions get only their state, so main leaves the address of its local stage here
// before running them.
Stage *stage = nullptr;

void listFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, stage->list);
}

using vorna::bench::frameBudget;

BENCHMARK(decodeOrderPage)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(qtParse)->Unit(benchmark::kMillisecond);
BENCHMARK(listFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Comes first because widgets can be created only once the application object exists.
    const vorna::bench::BenchApplication application(argc, argv);
    Stage shared;
    stage = &shared;
    shared.list = new vorna::PagedListView;
    // The model starts empty and has the list as its parent, so it is deleted together with the
    // list.
    auto *rows = new vorna::RowListModel<vorna::OrderV2Model>({}, shared.list);
    shared.list->setRowsModel(rows);
    shared.list->setRowDelegate(new vorna::HistoryOrderCardDelegate({.view = shared.list}));
    // Shown while still empty, so that the view has its size before the 1,000 rows are laid out
    // against it.
    shared.themed.show({420, 860}, {shared.list});
    const auto opened = std::chrono::steady_clock::now();
    // The items are taken from a temporary page, so the vector is moved out and the orders are not
    // copied.
    std::vector<vorna::OrderV2Model> orders =
        vorna::OrderListPage::fromMap(vorna::parseJson(orderPage())).items;
    const auto decoded = std::chrono::steady_clock::now();
    // Handing the vector over by move spares a second copy of 1,000 orders; orders must not be
    // read after this line.
    rows->replaceAll(std::move(orders));
    // Forces the layout now instead of leaving it to a later event, so that it falls within the
    // time printed below.
    shared.list->doItemsLayout();
    QImage first(shared.list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Drawing the viewport into an image paints the rows without waiting for the window system to
    // ask for a paint.
    shared.list->viewport()->render(&first);
    // A duration in double keeps the fraction, so 1,500 microseconds read as 1.5 and not as 1.
    const auto ms = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::printf("order page: %.2f MB; decoded in %.1f ms, the list of 1,000 laid out and drawn "
                "in %.1f ms\n",
                orderPage().size() / 1e6, ms(opened, decoded),
                ms(decoded, std::chrono::steady_clock::now()));
    // decodeOrderPage is listed twice, once against each plain parser, as the pairs refer to
    // benchmarks by name.
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"decodeOrderPage", "plainParse", 2.0},
                                             {"decodeOrderPage", "qtParse"},
                                             {"listFrame", "frameBudget", 0.25}});
}
