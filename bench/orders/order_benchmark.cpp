// The customer's order list: decoding a page of 1,000 orders (about 1 MB) into order
// documents against a plain JSON parse of it, and a frame of the painted list of those 1,000
// cards while it scrolls against the 16 ms of one frame at 60 Hz.
#include "features/order/data/models/order_list_page.h"
#include "features/order/presentation/views/widget/history_order_card_delegate.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/illustration/asset_bundle.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "core/utils/json_parse.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/localizations_scope.h"

#include "frame_budget.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QImage>
#include <QJsonDocument>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;

const QByteArray &orderPage()
{
    static const QByteArray page = [] {
        Json orders = Json::array();
        for (int i = 0; i < 1000; ++i) {
            Json lines = Json::array();
            for (int l = 0; l < 3; ++l) {
                lines.push_back({{"kind", l == 2 ? "delivery_fee" : "refill_exchange"},
                                 {"qty", l + 1},
                                 {"unitPrice", 1910},
                                 {"lineTotal", 1910 * (l + 1)},
                                 {"brandId", "brand-" + std::to_string(l)},
                                 {"brandNameSnapshot", "Himalayan Gas"}});
            }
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

void decodeOrderPage(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::OrderListPage::fromMap(vorna::parseJson(page)));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void plainParse(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(page.constData(), page.constData() + page.size()));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void qtParse(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(page));
}

// The list of the 1,000 decoded cards in a window of the app's width.
struct Stage
{
    vorna::AppThemeData theme = vorna::AppTheme::themeForLight(QStringLiteral("maroon"));
    vorna::MediaSettings media;
    QWidget window;
    vorna::PagedListView *list = nullptr;
};
Stage *stage = nullptr;

void listFrame(benchmark::State &state)
{
    QScrollBar *bar = stage->list->verticalScrollBar();
    QWidget *viewport = stage->list->viewport();
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        const int direction = (step++ / 200) % 2 == 0 ? 1 : -1;
        bar->setValue(bar->value() + 40 * direction);
        viewport->render(&frame);
    }
    if (bar->maximum() <= 0)
        state.SkipWithError("the list did not scroll");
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vorna::loadBundledFonts(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    vorna::AssetBundle::setDirectory(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    Stage shared;
    stage = &shared;
    vorna::ProviderScope::of(&shared.window).provide(&shared.theme);
    vorna::ProviderScope::of(&shared.window).provide(&shared.media);
    vorna::applyLocale(&shared.window, QLocale(QStringLiteral("en")));
    shared.list = new vorna::PagedListView;
    auto *rows = new vorna::RowListModel<vorna::OrderV2Model>({}, shared.list);
    shared.list->setRowsModel(rows);
    shared.list->setRowDelegate(new vorna::HistoryOrderCardDelegate({.view = shared.list}));
    (new QVBoxLayout(&shared.window))->addWidget(shared.list);
    shared.window.resize(420, 860);
    shared.window.show();
    const auto opened = std::chrono::steady_clock::now();
    std::vector<vorna::OrderV2Model> orders =
        vorna::OrderListPage::fromMap(vorna::parseJson(orderPage())).items;
    const auto decoded = std::chrono::steady_clock::now();
    rows->replaceAll(std::move(orders));
    shared.list->doItemsLayout();
    QImage first(shared.list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    shared.list->viewport()->render(&first);
    const auto ms = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::printf("order page: %.2f MB; decoded in %.1f ms, the list of 1,000 laid out and drawn "
                "in %.1f ms\n",
                orderPage().size() / 1e6, ms(opened, decoded),
                ms(decoded, std::chrono::steady_clock::now()));
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"decodeOrderPage", "plainParse", 2.0},
                                             {"decodeOrderPage", "qtParse"},
                                             {"listFrame", "frameBudget", 0.25}});
}
