// The order-placed scene: one painted frame at a time through its run against the 16 ms of
// one frame at 60 Hz.
#include "features/order/presentation/views/placed/order_placed_scene.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/illustration/asset_bundle.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "l10n/localizations_scope.h"

#include "frame_budget.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

namespace {

struct SceneStage
{
    vorna::AppThemeData theme = vorna::AppTheme::themeForLight(QStringLiteral("maroon"));
    vorna::MediaSettings media;
    QWidget window;
    vorna::OrderPlacedScene *scene = nullptr;
};
SceneStage *sceneStage = nullptr;

void sceneFrame(benchmark::State &state)
{
    QImage frame(sceneStage->scene->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QApplication::processEvents();
        sceneStage->scene->render(&frame);
    }
    if (!sceneStage->scene->isRunning() && sceneStage->scene->elapsedMs() == 0)
        state.SkipWithError("the scene did not start");
}

using vorna::bench::frameBudget;

BENCHMARK(sceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vorna::loadBundledFonts(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    vorna::AssetBundle::setDirectory(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    SceneStage shared;
    sceneStage = &shared;
    vorna::ProviderScope::of(&shared.window).provide(&shared.theme);
    vorna::ProviderScope::of(&shared.window).provide(&shared.media);
    vorna::applyLocale(&shared.window, QLocale(QStringLiteral("en")));
    shared.scene = new vorna::OrderPlacedScene(126);
    (new QVBoxLayout(&shared.window))->addWidget(shared.scene);
    shared.window.resize(420, 200);
    shared.window.show();
    return vorna::bench::runAndReportRatios(argc, argv, {{"sceneFrame", "frameBudget", 0.25}});
}
