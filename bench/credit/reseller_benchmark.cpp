// The dealer's reseller accounts with 1,000 accounts shown: a frame while the list scrolls,
// against the 16 ms of one frame at 60 Hz.
#include "features/credit/api/reseller_accounts_tab.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"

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

// Times the scrolling of a list of 1,000 reseller accounts. thousandAccounts writes them as one
// JSON answer, which main scripts on a fake server before it creates the tab that asks for it.
// main then pumps events until the tab's cubit holds all the items, and only then runs
// scrollFrame, which reaches the list through the global tab.
QByteArray thousandAccounts()
{
    Json items = Json::array();
    // The remainders mix the rows: account 5 has a name, a rate of 1900, a balance of 0 and 2
    // cylinders, while account 0 has an empty name and -3 cylinders.
    for (int index = 0; index < 1000; ++index)
        items.push_back({{"id", "a" + std::to_string(index)},
                         {"name", index % 4 ? "Sita Gas Store " + std::to_string(index) : ""},
                         {"contactPhone", "98" + std::to_string(10000000 + index)},
                         {"rate", 1800 + index % 3 * 50},
                         {"balance", index % 5 ? 100 * index : 0},
                         {"cylinders", index % 7 - 3},
                         {"ageDays", index % 90}});
    // hasMore is false because this one page holds the whole list. The two totals are fixed
    // figures, not sums of the balances above.
    return QByteArray::fromStdString(Json({{"items", items},
                                           {"page", 1},
                                           {"hasMore", false},
                                           {"outstandingFiltered", 4950000},
                                           {"over60Total", 120000}})
                                         .dump());
}

vorna::ResellerAccountsTab *tab = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, tab->list());
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    platform.server().on("GET", "/v2/dealers/d1/credit-accounts",
                         vorna::test::ScriptedResponse::json(200, thousandAccounts()));
    vorna::bench::ThemedWindow themed;
    // The dealer id must be the one in the scripted path, or the request would not match it.
    tab = new vorna::ResellerAccountsTab(QStringLiteral("d1"), QStringLiteral("all"),
                                         &themed.window());
    themed.show({420, 860}, {tab});
    // The answer of 1,000 accounts takes a while in a debug build: wait up to 20 s for it.
    QElapsedTimer waited;
    waited.start();
    // Ends at 1,000 items or after 20 s, whichever comes first; the sleep leaves time for the
    // server to answer.
    while (tab->cubit().state().items.size() < 1000 && waited.elapsed() < 20'000) {
        vorna::bench::settle(1, {});
        QThread::msleep(2);
    }
    // The items reach the state before the list has necessarily been laid out, so events are run
    // once more ahead of the timing.
    vorna::bench::settle(50, {});
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
