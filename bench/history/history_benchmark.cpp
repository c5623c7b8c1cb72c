// The legacy order history: restoring 1,000 stored orders (the holder's saved lists) against
// a plain JSON parse of the same text, and a frame of the painted list of 1,000 history
// cards while it scrolls against the 16 ms of one frame at 60 Hz.
#include "features/history/data/models/history_state.h"
#include "features/history/presentation/widgets/history_card_delegate.h"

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

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;

// Times the restoring of a stored order history and the scrolling of its painted list.
// thousandOrders makes the orders for both: storedText sorts them into the tabs of a history state
// and writes that as JSON, while main puts them straight into the list's row model.
// restoreStoredOrders and plainParse read the same text, so their ratio shows what building the
// state adds to parsing. Before the benchmarks main also restores and draws once and prints a
// summary line.
std::vector<vorna::Order> thousandOrders()
{
    // storedText later picks each order's tab by this string, so a changed spelling could move
    // orders to another list.
    static const char *const kStatuses[] = {"Ongoing", "Completed", "Cancalled", "Ordered"};
    std::vector<vorna::Order> orders;
    orders.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        // Six digits for each order: number 5 becomes ord_100005 with ticket T100005, status
        // Completed and an amount of 1805.
        const std::string id = std::to_string(100000 + i);
        orders.push_back(vorna::Order::fromMap(
            {{"settledWithBusiness", i % 2 == 0},
             {"deliveredBy", "m" + std::to_string(i % 7)},
             {"requestStatus", kStatuses[i % 4]},
             {"_id", "ord_" + id},
             {"ticketId", "T" + id},
             {"phoneNumber", "9812345678"},
             {"deliveryDate", "2081-01-10"},
             {"deliveryTime", "12:00pm - 02:00pm"},
             {"deliveryLocation", "Baneshwor-10, Kathmandu, near the temple gate"},
             {"deliveryLocationRaw", "27.7,85.3"},
             {"cylinderStatus", "Full"},
             {"totalAmount", std::to_string(1800 + i)},
             {"cylinderQty", "1"},
             {"note", "Please call before coming"},
             {"business", "9800000002"},
             {"isPaid", i % 3 == 0},
             {"date", "2025-03-07T20:00:00.000Z"}}));
    }
    return orders;
}

// The holder's stored text of 1,000 orders across its three tabs.
const QByteArray &storedText()
{
    // The lambda runs once, on the first call; later calls return the same text.
    static const QByteArray text = [] {
        vorna::HistorySuccess success;
        // The temporary vector lives until the loop ends, so its orders can be taken by reference
        // and moved out rather than copied.
        for (vorna::Order &order : thousandOrders()) {
            // The list is chosen before the move, because the moved order can no longer be relied
            // on to hold its status.
            std::vector<vorna::Order> &list = success.model.listOf(order.requestStatus);
            list.push_back(std::move(order));
        }
        // The lengths are fields of their own that push_back does not touch, so they are set once
        // the lists are complete.
        success.model.ongoingLength = int(success.model.ongoingOrder.size());
        success.model.completedLength = int(success.model.completedOrder.size());
        success.model.cancalledLength = int(success.model.cancalledOrder.size());
        return QByteArray::fromStdString(vorna::HistoryState(success).toJson().dump());
    }();
    return text;
}

void restoreStoredOrders(benchmark::State &state)
{
    // Taken before the loop, so the laps do not include making the text.
    const QByteArray &text = storedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::HistoryState::fromJson(vorna::parseJson(text)));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void plainParse(benchmark::State &state)
{
    const QByteArray &text = storedText();
    // Parsing from a pointer range reads the bytes in place, without a copy into a string first.
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text.constData(), text.constData() + text.size()));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The list of the 1,000 history cards in a window of the app's width.
struct Stage
{
    vorna::bench::ThemedWindow themed;
    vorna::PagedListView *list = nullptr;
};
Stage *stage = nullptr;

void historyListFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, stage->list);
}

using vorna::bench::frameBudget;

BENCHMARK(restoreStoredOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(historyListFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    Stage shared;
    // The registered functions reach the list through this pointer, so it must be set before the
    // run and stays valid as long as main does.
    stage = &shared;
    shared.list = new vorna::PagedListView;
    auto *rows = new vorna::RowListModel<vorna::Order>({}, shared.list);
    auto *cards = new vorna::HistoryCardDelegate(
        shared.list, vorna::HistoryCardDelegate::Kind::own, [] { return true; });
    shared.list->setRowsModel(rows);
    shared.list->setRowDelegate(cards);
    // The delegate gets the same model as the list, so that both mean the same order by a row
    // number.
    cards->setRowsModel(rows);
    shared.themed.show({420, 860}, {shared.list});
    const auto opened = std::chrono::steady_clock::now();
    // The result serves only the printed line, as read or NOT READ; the rows shown come from
    // thousandOrders.
    std::optional<vorna::HistoryState> restored =
        vorna::HistoryState::fromJson(vorna::parseJson(storedText()));
    const auto decoded = std::chrono::steady_clock::now();
    rows->replaceAll(thousandOrders());
    // Lays the rows out at once instead of on a later event, so the render below already finds the
    // cards in place.
    shared.list->doItemsLayout();
    QImage first(shared.list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Draws only the part of the list inside the viewport, not all 1,000 cards.
    shared.list->viewport()->render(&first);
    const auto ms = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // The size is given in millions of bytes.
    std::printf("stored history: %.2f MB, %s; restored in %.1f ms, the list of 1,000 laid out "
                "and drawn in %.1f ms\n",
                storedText().size() / 1e6, restored ? "read" : "NOT READ", ms(opened, decoded),
                ms(decoded, std::chrono::steady_clock::now()));
    // A ratio of 0.25 against a 16 ms frame is 4 ms. The strings are the function names that
    // BENCHMARK registers, so renaming a function means changing them here too.
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"restoreStoredOrders", "plainParse", 2.0},
                                             {"historyListFrame", "frameBudget", 0.25}});
}
