// A customer's support chat of 500 messages and a dealer's of 2,000: a frame while each
// scrolls, against the 16 ms of one frame at 60 Hz.
#include "features/support/presentation/support_thread_cubit.h"
#include "features/support/presentation/support_thread_page.h"

#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QScrollBar>

namespace {

using Json = nlohmann::ordered_json;

// The ids in both paths must match those given to the cubits in main, or the scripted answers are
// not found.
const QByteArray kMessagesPath = "/v2/me/support/threads/t1/messages";
const QByteArray kDealerMessagesPath = "/v2/dealers/d1/support/threads/t2/messages";

// Even messages come from ownRole and odd ones from otherRole. Messages 0, 3, 6 and so on carry
// the long text and the others the short one, so the list mixes both lengths on both sides.
QByteArray thread(int count, const char *ownRole = "customer", const char *otherRole = "admin")
{
    Json messages = Json::array();
    for (int index = 0; index < count; ++index)
        messages.push_back(
            {{"id", "m" + std::to_string(index)},
             {"senderRole", index % 2 ? otherRole : ownRole},
             {"text", index % 3 ? "Where is my order? It was due an hour ago."
                                : "Sorry for the wait: the rider left the shop at 10:20 and is "
                                  "about ten minutes away from you now."}});
    return QByteArray::fromStdString(Json({{"messages", messages}}).dump());
}

// Global because a benchmark function receives only its state; main sets both pages before the
// benchmarks run.
vorna::SupportThreadPage *page = nullptr;
vorna::SupportThreadPage *dealerPage = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->messageList());
}

void dealerScrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, dealerPage->messageList());
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(dealerScrollFrame)->Unit(benchmark::kMillisecond);
// BENCHMARK names a run after the text it is given. The using declaration keeps that text to
// frameBudget, the name the pairs in main look up.
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    vorna::test::FakePlatformServer &server = platform.server();
    // Scripted before the pages exist, so that their first load already finds an answer.
    server.on("GET", kMessagesPath, vorna::test::ScriptedResponse::json(200, thread(500)));
    server.on("GET", kDealerMessagesPath,
              vorna::test::ScriptedResponse::json(200, thread(2000, "dealer", "customer")));
    vorna::bench::ThemedWindow themed;
    page = new vorna::SupportThreadPage(
        std::make_unique<vorna::SupportThreadCubit>(QStringLiteral("t1")), QString(),
        &themed.window());
    dealerPage = new vorna::SupportThreadPage(
        std::make_unique<vorna::SupportThreadCubit>(
            QStringLiteral("t2"), vorna::SupportRepository::ofDealer(QStringLiteral("d1"))),
        QStringLiteral("Sita"), &themed.window(), false);
    // Adding the pages to the window's layout makes the window their parent, which deletes them
    // with it.
    themed.show({420, 1720}, {page, dealerPage});
    // Waits for at most 1000 turns of 10 ms, about 10 s. The row counts repeat the message counts
    // scripted above and must change with them.
    vorna::bench::settle(1000, [] {
        return page->rows().rowCount() == 500 && dealerPage->rows().rowCount() == 2000;
    });
    // Stops further polls from falling into the timed frames.
    page->cubit().stopPolling();
    dealerPage->cubit().stopPolling();
    // The chat opens at its newest message; the frames scroll from the top.
    vorna::bench::settle(50);
    // scrollFrames starts downwards; a bar left at its maximum would stand still for the first 200
    // frames.
    page->messageList()->verticalScrollBar()->setValue(0);
    dealerPage->messageList()->verticalScrollBar()->setValue(0);
    // With a baseline of about 16 ms, 0.25 allows a scrolled frame about 4 ms.
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"scrollFrame", "frameBudget", 0.25},
                                             {"dealerScrollFrame", "frameBudget", 0.25}});
}
