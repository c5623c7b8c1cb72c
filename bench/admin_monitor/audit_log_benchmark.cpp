// The audit log with 2,000 entries shown: a frame while the list scrolls, against the 16 ms
// of one frame at 60 Hz.
#include "features/admin_monitor/presentation/cubit/audit_log_cubit.h"
#include "features/admin_monitor/presentation/views/audit_log_page_view.h"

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

// Each field follows its own remainder. Index 0 is a denied dealer.suspend on
// platformConfiguration without a time; index 1 is a successful config.update on dealer, dated the
// 11th. The divisors 5, 3, 7 and 11 share no factor, so the mix repeats only after 1155 entries
// and 2,000 entries contain every combination.
QByteArray twoThousandEntries()
{
    const char *const actions[] = {"dealer.suspend", "config.update", "invoice.markPaid",
                                   "loyalty.adjust", "oauthClient.delete"};
    Json items = Json::array();
    for (int index = 0; index < 2000; ++index) {
        Json entry{{"action", actions[index % 5]},
                   {"entityType", index % 3 ? "dealer" : "platformConfiguration"},
                   {"actorRole", "admin"},
                   {"outcome", index % 7 ? "success" : "denied"}};
        // Every eleventh entry, from index 0, lacks its time, so rows without one are scrolled
        // too. The day runs from 10 to 18 and so has two digits without padding.
        if (index % 11)
            entry["at"] = "2026-12-" + std::to_string(10 + index % 9) + "T18:30:00Z";
        items.push_back(std::move(entry));
    }
    return QByteArray::fromStdString(Json({{"items", items}, {"page", 1}, {"hasMore", false}}).dump());
}

// Filled in by main before the run, because a benchmark function gets nothing but its state.
vorna::AuditLogPageView *page = nullptr;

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
    // In place before the page is made, so that the log's first read is answered.
    platform.server().on("GET", "/v2/admin/audit-log",
                         vorna::test::ScriptedResponse::json(200, twoThousandEntries()));
    vorna::bench::ThemedWindow themed;
    page = new vorna::AuditLogPageView(std::make_unique<vorna::AuditLogCubit>(), &themed.window());
    themed.show({420, 860}, {page});
    // The answer of 2,000 entries takes a while in a debug build: wait up to 20 s for it.
    QElapsedTimer waited;
    waited.start();
    // The count must match the loop in twoThousandEntries; with fewer entries served, the wait
    // would last the full 20 s.
    while (page->cubit().state().items.size() < 2000 && waited.elapsed() < 20'000) {
        vorna::bench::settle(1, {});
        QThread::msleep(2);
    }
    vorna::bench::settle(50, {});
    // A scrolled frame is set against 0.25 of the 16 ms budget, which is 4 ms.
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
