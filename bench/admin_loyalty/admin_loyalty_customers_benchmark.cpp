// The administrators' loyalty customers list with 2,000 customers shown: a frame while the
// list scrolls, against the 16 ms of one frame at 60 Hz.
#include "features/admin_loyalty/presentation/views/admin_loyalty_customers_page.h"

#include "core/widget/lists/paged_list_view.h"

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

// An unsigned size, so that it compares with items.size() without a change of sign.
constexpr std::size_t kCustomers = 2000;

// Every fifth customer, from index 0, has an empty name, so the list also holds 400 rows without
// one. Phones keep ten digits, from 9810000000 to 9810001999. Points wrap at 5000: index 714 gives
// 4998 and index 715 gives 5. With hasMore false, the single page is the whole list.
QByteArray twoThousandCustomers()
{
    Json items = Json::array();
    for (std::size_t index = 0; index < kCustomers; ++index)
        items.push_back({{"userId", "u" + std::to_string(index)},
                         {"name", index % 5 ? "Sita Sharma " + std::to_string(index) : ""},
                         {"phone", "98" + std::to_string(10000000 + index)},
                         {"points", index * 7 % 5000}});
    return QByteArray::fromStdString(
        Json({{"items", items}, {"page", 1}, {"total", kCustomers}, {"hasMore", false}}).dump());
}

// Set by main before the benchmarks run, as they take no argument besides their state.
vorna::AdminLoyaltyCustomersPage *page = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->list());
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    // Registered before the page exists, so that its first read finds the answer.
    platform.server().on("GET", "/v2/admin/loyalty/customers",
                         vorna::test::ScriptedResponse::json(200, twoThousandCustomers()));
    vorna::bench::ThemedWindow themed;
    page = new vorna::AdminLoyaltyCustomersPage(
        false, std::make_unique<vorna::AdminLoyaltyCustomersCubit>(), &themed.window());
    themed.show({420, 860}, {page});
    // The answer of 2,000 customers takes a while in a debug build: wait up to 20 s for it.
    QElapsedTimer waited;
    waited.start();
    // Leaves the loop as soon as all customers are in the cubit's state, or when the time is up.
    while (page->cubit().state().items.size() < kCustomers && waited.elapsed() < 20'000) {
        vorna::bench::settle(1, {});
        // A short sleep between turns keeps the wait from spinning on the processor.
        QThread::msleep(2);
    }
    vorna::bench::settle(50, {});
    // The factor 0.25 of a 16 ms frame is 4 ms for one scrolled frame.
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
