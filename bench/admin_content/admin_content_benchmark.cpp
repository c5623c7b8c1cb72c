// The administrators' list of one content type with 500 entries: the page opening with its
// entries (read again within the client's cache, as on a second visit) to its first painted
// frame, and a frame while the entries scroll, against the 16 ms of one frame at 60 Hz.
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"
#include "features/admin_content/presentation/views/admin_content_list_page.h"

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

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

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

bool loaded(const vorna::AdminContentListPage &page)
{
    return page.cubit().state().status == vorna::AdminContentEntriesState::Status::loaded &&
           page.rows().rowCount() == kEntries;
}

vorna::bench::ThemedWindow *themed = nullptr;
vorna::AdminContentListPage *page = nullptr;

// As its route opens it: the page, then the first read of its entries.
vorna::AdminContentListPage *openPage(QWidget *parent)
{
    auto *opened = new vorna::AdminContentListPage(
        std::make_unique<vorna::AdminContentEntriesCubit>(QStringLiteral("faq")), parent);
    opened->cubit().load();
    return opened;
}

// A second page over the same entries, opened, laid out and painted once.
void openFrame(benchmark::State &state)
{
    // Under the window, which provides the texts and the theme.
    QWidget host(&themed->window());
    host.resize(themed->window().size());
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *opened = openPage(&host);
        opened->resize(host.size());
        host.show();
        opened->show();
        vorna::bench::settle(20, [opened] { return loaded(*opened); });
        if (!loaded(*opened)) {
            state.SkipWithError("the entries did not open");
            delete opened;
            break;
        }
        host.render(&frame);
        delete opened;
    }
}

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, page->table()->table());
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
    platform.server().on("GET", "/v2/admin/content/faq",
                         vorna::test::ScriptedResponse::json(200, manyEntries()));
    vorna::bench::ThemedWindow window;
    themed = &window;
    const auto started = std::chrono::steady_clock::now();
    page = openPage(&window.window());
    window.show({1280, 720}, {page});
    // The first answer takes a while in a debug build: wait up to 20 s for it.
    QElapsedTimer waited;
    waited.start();
    while (!loaded(*page) && waited.elapsed() < 20'000) {
        vorna::bench::settle(1, {});
        QThread::msleep(1);
    }
    std::printf("first open of %d entries, over the loopback server: %.1f ms\n", kEntries,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          started)
                    .count());
    vorna::bench::settle(50, {});
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"openFrame", "frameBudget", 0.25},
                                             {"scrollFrame", "frameBudget", 0.25}});
}
