// The customer's home: the order card built, laid out and painted (price board, tiles and
// the SMS card for a covering dealer) against the 16 ms of one frame at 60 Hz; and a frame
// of the whole home with the card for comparison.
#include "features/customer_home/presentation/views/customer_order_page.h"
#include "features/customer_home/presentation/views/home_order.h"
#include "features/order/api/order_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/provider.h"
#include "core/notifications/noticount_cubit.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_active_role.h"
#include "fake_platform_channel.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <vorna/channel_names.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QImage>
#include <QLayout>

namespace {

using nlohmann::ordered_json;

// Measures the home page in two ways: the order card alone, created and destroyed in each
// iteration, and the finished window drawn as a whole. The coverage document returned here feeds
// both, directly as the card's model and as the server's scripted answer to the page. main scripts
// the server and the permission channel, provides the state objects to the window's scope, and
// only then creates the page. Once the page shows its own order card, the benchmarks start and
// find it through the global stage pointer.
const ordered_json &benchCoverage()
{
    static const ordered_json coverage = {{"available", true},
                                          {"dealer",
                                           {{"id", "d1"},
                                            {"displayName", "Sagarmatha Gas Sewa"},
                                            {"contactPhone", "9801234567"},
                                            {"offering",
                                             {{"sellsFullCylinder", true},
                                              {"sellsHalfCylinder", true},
                                              {"newCylinderPrice", 4500},
                                              {"refillPrice", 1905},
                                              {"halfCylinderPrice", 1000},
                                              {"refillDiscount", 5},
                                              {"deliveryCharge", 50}}}}}};
    return coverage;
}

// The order of members is also the order of construction. The address book takes references to the
// address and saved-address cubits and so follows them; the window comes after the state objects
// its widgets use, and is therefore destroyed before them.
struct HomeStage
{
    vorna::OrderCubit orders{vorna::CoverageRepositoryV2(), nullptr};
    vorna::AddressCubit address{nullptr, nullptr};
    vorna::SavedAddressesCubit saved{vorna::SavedAddressesRepository(), nullptr};
    vorna::SettingAddressBook book{address, saved};
    vorna::NoticountCubit noticount{vorna::NoticountRepository(), nullptr, nullptr};
    vorna::SubscriptionCubit alerts;
    vorna::test::FakeActiveRole role{{.phone = QStringLiteral("9801234567"),
                                      .name = QStringLiteral("Sita Sharma"),
                                      .userId = QStringLiteral("u-bench")}};
    vorna::bench::ThemedWindow themed;
    // Not owned through this pointer; main creates the page with the themed window as parent and
    // stores it here.
    vorna::CustomerOrderPage *page = nullptr;
};
HomeStage *homeStage = nullptr;

void homeOrderCard(benchmark::State &state)
{
    // The model is read from JSON once, outside the loop, so decoding does not count towards the
    // card's time.
    const vorna::CoverageModel coverage = vorna::CoverageModel::fromMap(benchCoverage());
    QWidget *column = homeStage->page;
    // One image serves all iterations, which keeps its allocation out of the measurement.
    QImage frame(QSize(420, 900), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A fresh card in each iteration makes the time cover construction, layout and painting,
        // and not just a repaint of something already laid out.
        auto *card = new vorna::HomeOrder({.coverage = coverage,
                                           .locationLabel = QStringLiteral("Baneshwor"),
                                           .coordinateText = QStringLiteral("27.7,85.3")},
                                          column);
        // QWidget::heightForWidth returns -1 when the height does not depend on the width; in that
        // case the size hint supplies the height.
        card->resize(392, card->heightForWidth(392) > 0 ? card->heightForWidth(392)
                                                        : card->sizeHint().height());
        // No event loop runs between iterations, so the card's posted layout requests are
        // delivered by hand and its layout is activated before it is drawn.
        QApplication::sendPostedEvents(card, QEvent::LayoutRequest);
        card->layout()->activate();
        card->render(&frame);
        // Deleted at once: deleteLater would need the event loop, and the cards would pile up as
        // children of the page.
        delete card;
    }
}

void homeFrame(benchmark::State &state)
{
    vorna::bench::renderFrames(state, &homeStage->themed.window());
}

using vorna::bench::frameBudget;

BENCHMARK(homeOrderCard)->Unit(benchmark::kMillisecond);
BENCHMARK(homeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    vorna::test::FakePlatformServer &server = platform.server();
    // Sending the same document as the card benchmark uses means that the page's card and the card
    // timed alone describe the same dealer and prices.
    server.on("GET", "/v2/coverage",
              vorna::test::ScriptedResponse::json(
                  200, QByteArray::fromStdString(benchCoverage().dump())));
    // The remaining answers are valid but empty: a user without fields, no credit items and no
    // unread notifications.
    server.on("GET", "/v2/me", vorna::test::ScriptedResponse::json(200, R"({"user":{}})"));
    server.on("GET", "/v2/me/credit", vorna::test::ScriptedResponse::json(200, R"({"items":[]})"));
    server.on("GET", "/v2/notifications/unread-count",
              vorna::test::ScriptedResponse::json(200, R"({"count":0})"));
    vorna::test::FakePlatformChannel permissions(
        QString::fromLatin1(vorna::channels::kPermissions));
    // The status question is answered with "granted", so the outcome does not depend on the
    // machine the benchmark runs on.
    permissions.on(QStringLiteral("status"), [](const ordered_json &) { return "granted"; });

    // Declared after the server and the channel, so the widgets and cubits are destroyed while
    // both still exist.
    HomeStage shared;
    homeStage = &shared;
    vorna::ProviderScope &scope = shared.themed.scope();
    scope.provide(&shared.orders);
    // The explicit type argument registers the object under its interface; without it the concrete
    // SettingAddressBook would be deduced, and a lookup by AddressBook is a different type.
    scope.provide<vorna::AddressBook>(&shared.book);
    scope.provide(&shared.noticount);
    scope.provide<vorna::AlertSubscriptions>(&shared.alerts);
    scope.provide<vorna::ActiveRole>(&shared.role);
    // The location is in place before the page is created, so the page starts with an address.
    shared.address.setFromMap({{"location", "Baneshwor"}, {"locationRaw", "27.7,85.3"}});
    shared.page = new vorna::CustomerOrderPage({.areaMap = false}, &shared.themed.window());
    shared.themed.show({420, 860}, {shared.page});
    // The card is absent until the page has made it, so the pointer is tested before its
    // visibility is asked.
    vorna::bench::settle(
        100, [&] { return shared.page->orderCard() && shared.page->orderCard()->isVisible(); });
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"homeOrderCard", "frameBudget", 0.5}, {"homeFrame", "frameBudget"}});
}
