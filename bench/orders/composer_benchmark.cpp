// The order composer: one quantity tap (the count and one returned-cylinder row more or less,
// the page laid out again and its quantity picture drawn) against the 16 ms of one frame at
// 60 Hz; and a frame of the whole page for comparison.
#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/compose/quantity_stepper_visual.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_icon_button.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QImage>
#include <QLayout>

namespace {

struct ComposerStage
{
    vorna::BrandCubit brands;
    vorna::OrderCreateCubit create;
    vorna::AddressCubit address{nullptr, nullptr};
    vorna::SavedAddressesCubit saved{vorna::SavedAddressesRepository(), nullptr};
    vorna::SettingAddressBook book{address, saved};
    vorna::test::FakeActiveRole role{
        {.phone = QStringLiteral("9801234567"), .userId = QStringLiteral("u-bench")}};
    vorna::bench::ThemedWindow themed;
    vorna::CustomerOrderbPage *page = nullptr;
};
ComposerStage *composerStage = nullptr;

void quantityTap(benchmark::State &state)
{
    vorna::CustomerOrderbPage *page = composerStage->page;
    QWidget *picture = page->stepper();
    QImage frame(picture->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Up to 20 cylinders and down again.
        if ((step++ / 19) % 2 == 0)
            page->plusButton()->tap();
        else
            page->minusButton()->tap();
        // The page lays itself out again and the picture is drawn.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        composerStage->themed.window().layout()->activate();
        picture->render(&frame);
    }
}

void pageFrame(benchmark::State &state)
{
    vorna::bench::renderFrames(state, &composerStage->themed.window());
}

using vorna::bench::frameBudget;

BENCHMARK(quantityTap)->Unit(benchmark::kMillisecond);
BENCHMARK(pageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    // An empty catalogue, so taps quote nothing.
    vorna::bench::BenchPlatform platform;
    vorna::test::FakePlatformServer &server = platform.server();
    server.on("GET", "/v2/brands", vorna::test::ScriptedResponse::json(200, "[]"));
    server.on("GET", "/v2/me/loyalty", vorna::test::ScriptedResponse::json(500, "{}"));
    ComposerStage shared;
    composerStage = &shared;
    vorna::ProviderScope &scope = shared.themed.scope();
    scope.provide(&shared.brands);
    scope.provide(&shared.create);
    scope.provide<vorna::AddressBook>(&shared.book);
    scope.provide<vorna::ActiveRole>(&shared.role);
    // A dealer with no brands in the (unloaded) catalogue: taps quote nothing.
    const vorna::CoverageModel coverage = vorna::CoverageModel::fromMap(
        {{"available", true},
         {"dealer",
          {{"id", "d1"}, {"offering", {{"sellsFullCylinder", true}, {"refillPrice", 1900}}}}}});
    shared.page =
        new vorna::CustomerOrderbPage(true, coverage, QStringLiteral("Home"),
                                      QStringLiteral("27.7,85.3"), &shared.themed.window());
    shared.themed.show({420, 860}, {shared.page});
    vorna::bench::settle(50);
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"quantityTap", "frameBudget", 0.25}, {"pageFrame", "frameBudget"}});
}
