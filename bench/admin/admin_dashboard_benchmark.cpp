// The administrator's dashboard over 90 days (90 bars, three 90-point sparklines, every card)
// painted whole, against the 16 ms of one frame at 60 Hz (a sleep of that length in the same
// run).
#include "features/admin_console/presentation/cubit/admin_dashboard_cubit.h"
#include "features/admin_console/presentation/views/admin_dashboard_page.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Builds the server's answer as JSON text. The range counts both ends: 29 days of October from the
// 3rd, 30 of November and 31 of December make 90.
std::string ninetyDays()
{
    Json daily = Json::array();
    // The remainders vary the bars while keeping each run identical: day 0 has 30 orders and 1500
    // in fees, day 1 has 67 and 1553. Orders stay within 30 to 69, fees below 2400 and new
    // customers below 15.
    for (int i = 0; i < 90; ++i)
        daily.push_back({{"orders", 30 + (i * 37) % 40}, {"fees", 1500 + (i * 53) % 900},
                         {"newCustomers", (i * 7) % 15}});
    Json weekly = Json::array();
    // Thirteen weeks are 91 days, enough to cover the range; fees climb from 14000 to 17600.
    for (int i = 0; i < 13; ++i)
        weekly.push_back({{"weekStart", "2026-01-05"}, {"fees", 14000 + i * 300}});
    return Json({{"range", {{"from", "2025-10-03"}, {"to", "2025-12-31"}, {"days", 90}}},
                 {"attention", {{"openAreaRequests", 4}, {"unassignedOrders", 2}, {"lateOrders", 1},
                                {"overdueInvoices", {{"count", 3}, {"amount", 4567.5}}},
                                {"merchantsNotLive", 5}, {"supportWaiting", 7}}},
                 {"orders", {{"orders", 4200}, {"delivered", 4100}, {"sales", 5200000}, {"previous", 3900}}},
                 {"fees", {{"earned", 190000}, {"previous", 170000}, {"weekly", weekly}}},
                 {"people", {{"customers", 15890}, {"newCustomers", 640}, {"merchantsActive", 48},
                             {"merchantsTotal", 53}}},
                 {"demand", {{"waitingCustomers", 96},
                             {"topAreas", {{{"label", "Budhanilkantha"}, {"waiting", 31}}}}}},
                 {"daily", daily}})
        .dump();
}

// Benchmark functions receive only their state, so main leaves the page here before the run
// starts.
vorna::AdminDashboardPage *page = nullptr;

// repaint() paints before it returns, whereas update() would only queue the painting and leave it
// outside the timed loop.
void dashboardFrame(benchmark::State &state)
{
    for (auto _ : state)
        page->repaint();
}

using vorna::bench::frameBudget;

BENCHMARK(dashboardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    // The answer must be registered before selectPreset starts the read below.
    platform.server().on("GET", "/v2/admin/dashboard",
                         vorna::test::ScriptedResponse::json(200, QByteArray::fromStdString(ninetyDays())));
    vorna::bench::ThemedWindow themed;
    auto cubit = std::make_unique<vorna::AdminDashboardCubit>();
    // The pointer is taken before the cubit moves into the page, because the unique_ptr is null
    // afterwards.
    vorna::AdminDashboardCubit *holder = cubit.get();
    page = new vorna::AdminDashboardPage(std::move(cubit), &themed.window());
    vorna::launch(holder->selectPreset(90));
    themed.show({1280, 2400}, {page});
    vorna::bench::settle(2000, [] { return page->shownBody() == QLatin1String("data"); });
    // Stops with a failing exit code, since frames of a page without its data would measure
    // something else.
    if (page->shownBody() != QLatin1String("data")) {
        std::fprintf(stderr, "the dashboard did not load\n");
        return 1;
    }
    // A quarter of the 16 ms budget is 4 ms for a frame.
    return vorna::bench::runAndReportRatios(argc, argv, {{"dashboardFrame", "frameBudget", 0.25}});
}
