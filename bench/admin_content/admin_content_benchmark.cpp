// The administrators' list of one content type with 500 entries: its route pushed from the
// content hub, with the entries read again within the client's cache (as on a second visit),
// to the window's first painted frame that shows them; and a frame while the entries scroll;
// against the 16 ms of one frame at 60 Hz.
#include "features/admin_content/admin_content_routes.h"
#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"
#include "features/admin_content/presentation/views/admin_content_hub_page.h"
#include "features/admin_content/presentation/views/admin_content_list_page.h"

#include "core/bloc/owner.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/lists/paged_table.h"
#include "core/widget/lists/row_list_model.h"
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>
#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kEntries = 500;

QByteArray manyEntries()
{
    Json items = Json::array();
    for (int index = 0; index < kEntries; ++index) {
        Json entry = {{"_id", "e" + std::to_string(index)},
                      {"sortOrder", index},
                      {"active", index % 7 != 0}};
        const Json version = {
            {"bodyEn", "Turn the regulator off before you change cylinder " +
                           std::to_string(index) + ", then check the seal for a hiss."},
            {"payload", {{"question", "How do I change cylinder " + std::to_string(index) + "?"},
                         {"category", "Safety"}}}};
        if (index % 3 != 2)
            entry["liveVersion"] = version;
        if (index % 4 == 0)
            entry["draftVersion"] = version;
        items.push_back(entry);
    }
    return QByteArray::fromStdString(Json({{"items", items}}).dump());
}

vorna::bench::ThemedWindow *themed = nullptr;
vorna::VornaNavigator *navigator = nullptr;

// The list page on top of the navigator once it shows all the entries; null before.
vorna::AdminContentListPage *shownList()
{
    auto *page = qobject_cast<vorna::AdminContentListPage *>(navigator->currentPage());
    if (!page || page->cubit().state().status != vorna::AdminContentEntriesState::Status::loaded ||
        page->rows().rowCount() != kEntries)
        return nullptr;
    return page;
}

// Notes when the list page is painted with its entries: the window's backing store paints
// it as the event loop delivers the window's update.
class FramePainted final : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == navigator->currentPage() && shownList())
            painted = true;
        return false;
    }
};

// The hub's tap on the type's tile: the route pushed, its page reading its entries; then the
// event loop runs until the window painted the page with them.
bool openList()
{
    vorna::launch(navigator->push(vorna::kAdminContentListRoute, QStringLiteral("faq")));
    FramePainted probe;
    navigator->currentPage()->installEventFilter(&probe);
    // The first answer, over the loopback server, takes a while in a debug build.
    QElapsedTimer waited;
    waited.start();
    while (!probe.painted && waited.elapsed() < 20'000)
        QCoreApplication::processEvents();
    navigator->currentPage()->removeEventFilter(&probe);
    return probe.painted;
}

// Back to the hub, the list page gone and the hub painted again.
void closeList()
{
    navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vorna::bench::settle(5, {});
}

void openFrame(benchmark::State &state)
{
    for (auto _ : state) {
        if (!openList()) {
            state.SkipWithError("the entries were not painted");
            break;
        }
        state.PauseTiming();
        closeList();
        state.ResumeTiming();
    }
}

void scrollFrame(benchmark::State &state)
{
    if (!openList()) {
        state.SkipWithError("the entries were not painted");
        return;
    }
    vorna::bench::scrollFrames(state, shownList()->table()->table());
    closeList();
}

using vorna::bench::frameBudget;

BENCHMARK(openFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    platform.server().on("GET", "/v2/admin/content",
                         vorna::test::ScriptedResponse::json(200, QByteArray(R"({"counts":{}})")));
    platform.server().on("GET", "/v2/admin/content/faq",
                         vorna::test::ScriptedResponse::json(200, manyEntries()));
    vorna::bench::ThemedWindow window;
    themed = &window;
    vorna::RouteTable routes;
    vorna::addAdminContentRoutes(routes);
    navigator = new vorna::VornaNavigator(routes);
    window.show({1280, 720}, {navigator});
    navigator->go(vorna::kAdminContentHubRoute);
    // The hub's counts come first, over the loopback server.
    const auto *hub = qobject_cast<vorna::AdminContentHubPage *>(navigator->currentPage());
    QElapsedTimer waited;
    waited.start();
    while (hub->cubit().state().status != vorna::AdminContentHubState::Status::loaded &&
           waited.elapsed() < 20'000)
        QCoreApplication::processEvents();
    vorna::bench::settle(5, {});
    const auto started = std::chrono::steady_clock::now();
    const bool opened = openList();
    std::printf("first open of %d entries, over the loopback server: %.1f ms%s\n", kEntries,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          started)
                    .count(),
                opened ? "" : " (not painted)");
    closeList();
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"openFrame", "frameBudget", 0.25},
                                             {"scrollFrame", "frameBudget", 0.25}});
}
