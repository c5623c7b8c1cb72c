// A support chat of 500 messages: a frame while it scrolls, against the 16 ms of one frame
// at 60 Hz.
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

const QByteArray kMessagesPath = "/v2/me/support/threads/t1/messages";

QByteArray thread(int count)
{
    Json messages = Json::array();
    for (int index = 0; index < count; ++index)
        messages.push_back(
            {{"id", "m" + std::to_string(index)},
             {"senderRole", index % 2 ? "admin" : "customer"},
             {"text", index % 3 ? "Where is my order? It was due an hour ago."
                                : "Sorry for the wait: the rider left the shop at 10:20 and is "
                                  "about ten minutes away from you now."}});
    return QByteArray::fromStdString(Json({{"messages", messages}}).dump());
}

vorna::SupportThreadPage *page = nullptr;

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->messageList());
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
    server.on("GET", kMessagesPath, vorna::test::ScriptedResponse::json(200, thread(500)));
    vorna::bench::ThemedWindow themed;
    page = new vorna::SupportThreadPage(
        std::make_unique<vorna::SupportThreadCubit>(QStringLiteral("t1")), QString(),
        &themed.window());
    themed.show({420, 860}, {page});
    vorna::bench::settle(500, [] { return page->rows().rowCount() == 500; });
    page->cubit().stopPolling();
    // The chat opens at its newest message; the frames scroll from the top.
    vorna::bench::settle(50);
    page->messageList()->verticalScrollBar()->setValue(0);
    return vorna::bench::runAndReportRatios(argc, argv, {{"scrollFrame", "frameBudget", 0.25}});
}
