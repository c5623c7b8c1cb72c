// The order composer: one quantity tap (the count and one returned-cylinder row more or less,
// the page laid out again and its quantity picture drawn) against the 16 ms of one frame at
// 60 Hz; and a frame of the whole page for comparison.
#include "features/order/presentation/cubit/brand_cubit.h"
#include "features/order/presentation/cubit/order_create_cubit.h"
#include "features/order/presentation/views/compose/customer_orderb_page.h"
#include "features/order/presentation/views/compose/quantity_stepper_visual.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/frame/vorna_icon_button.h"
#include "core/illustration/asset_bundle.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "flavors.h"
#include "l10n/localizations_scope.h"

#include "fake_platform_server.h"
#include "fake_secure_store.h"
#include "frame_budget.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

class BenchCustomer final : public vorna::ActiveRole
{
public:
    vorna::UserType userType() const override { return vorna::UserType::customer; }
    vorna::UserType displayUserType() const override { return vorna::UserType::customer; }
    QString phoneNumber() const override { return QStringLiteral("9801234567"); }
    QString userId() const override { return QStringLiteral("u-bench"); }
    void setActiveUserType(vorna::UserType, const std::optional<QString> &) override {}
};

struct ComposerStage
{
    vorna::AppThemeData theme = vorna::AppTheme::themeForLight(QStringLiteral("maroon"));
    vorna::MediaSettings media;
    vorna::BrandCubit brands;
    vorna::OrderCreateCubit create;
    vorna::AddressCubit address{nullptr, nullptr};
    vorna::SavedAddressesCubit saved{vorna::SavedAddressesRepository(), nullptr};
    vorna::SettingAddressBook book{address, saved};
    BenchCustomer role;
    QWidget window;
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
        composerStage->window.layout()->activate();
        picture->render(&frame);
    }
}

void pageFrame(benchmark::State &state)
{
    QImage frame(composerStage->window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        composerStage->window.render(&frame);
}

using vorna::bench::frameBudget;

BENCHMARK(quantityTap)->Unit(benchmark::kMillisecond);
BENCHMARK(pageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vorna::loadBundledFonts(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    vorna::AssetBundle::setDirectory(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    // The platform's server on loopback: an empty catalogue, so taps quote nothing.
    QTemporaryDir folder;
    vorna::GetSetStorage::openStore(folder.path());
    vorna::GetSetStorage storage;
    storage.setSecureStorageRun(QStringLiteral("bench"));
    vorna::test::FakeSecureStore secure;
    vorna::test::FakePlatformServer server;
    vorna::F::currentFlavor = vorna::Flavor::vornaProd;
    vorna::DotEnv::loadFromText("VORNA_PROD_URL=" + server.baseUrl().toString().toUtf8() + "/\n");
    server.on("GET", "/v2/brands", vorna::test::ScriptedResponse::json(200, "[]"));
    server.on("GET", "/v2/me/loyalty", vorna::test::ScriptedResponse::json(500, "{}"));
    ComposerStage shared;
    composerStage = &shared;
    vorna::ProviderScope &scope = vorna::ProviderScope::of(&shared.window);
    scope.provide(&shared.theme);
    scope.provide(&shared.media);
    scope.provide(&shared.brands);
    scope.provide(&shared.create);
    scope.provide<vorna::AddressBook>(&shared.book);
    scope.provide<vorna::ActiveRole>(&shared.role);
    vorna::applyLocale(&shared.window, QLocale(QStringLiteral("en")));
    // A dealer with no brands in the (unloaded) catalogue: taps quote nothing.
    const vorna::CoverageModel coverage = vorna::CoverageModel::fromMap(
        {{"available", true},
         {"dealer",
          {{"id", "d1"}, {"offering", {{"sellsFullCylinder", true}, {"refillPrice", 1900}}}}}});
    shared.page = new vorna::CustomerOrderbPage(true, coverage, QStringLiteral("Home"),
                                                QStringLiteral("27.7,85.3"), &shared.window);
    (new QVBoxLayout(&shared.window))->addWidget(shared.page);
    shared.window.resize(420, 860);
    shared.window.show();
    for (int turn = 0; turn < 50; ++turn)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"quantityTap", "frameBudget", 0.25}, {"pageFrame", "frameBudget"}});
}
