/*
 * Hands the registry sets of target names, each with the builder that makes their widget. A
 * builder is given the name, the options and the host, and the lambdas pass on just what their
 * preview takes: the language, the colours found through the host, or the name where one builder
 * serves several targets.
 */
#include "kit_targets.h"

#include "core/theme/app_theme_data.h"
#include "core/theme/vorna_theme.h"
#include "gates_preview.h"
#include "inspector_preview.h"
#include "kit_gallery.h"
#include "list_gallery.h"
#include "map_preview.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "shell_preview.h"

namespace vorna::render {

namespace {

// Looks the theme up through host, so a preview is built in the colours in force there. When that
// theme data carries no VornaTheme the fallback stands in, and the builders need no null check.
const VornaTheme &colorsOf(const QWidget *host)
{
    const AppThemeData &theme = AppThemeData::of(host);
    return theme.vornaTheme ? *theme.vornaTheme : VornaTheme::fallback();
}

}  // namespace

void registerKitTargets(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("gallery")},
                 [](const QString &, const RenderOptions &options, QWidget *host) {
                     return buildKitGallery(GalleryTexts::of(options.language), colorsOf(host));
                 });
    registry.add(
        {QStringLiteral("buttons"), QStringLiteral("fields"), QStringLiteral("chips"),
         QStringLiteral("switches"), QStringLiteral("snacks"), QStringLiteral("sections"),
         QStringLiteral("sheets"), QStringLiteral("frame")},
        [](const QString &target, const RenderOptions &options, QWidget *host) {
            return buildKitWidget(target, GalleryTexts::of(options.language), colorsOf(host));
        },
        TargetFrame::widget);
    registry.add(
        {QStringLiteral("network_inspector")},
        [](const QString &, const RenderOptions &options, QWidget *) {
            return buildInspectorPreview(options.language);
        },
        TargetFrame::widget);
    registry.add(
        {QStringLiteral("network_inspector_launcher")},
        [](const QString &, const RenderOptions &options, QWidget *) {
            return buildInspectorLauncherPreview(options.language);
        },
        TargetFrame::widget);
    registry.add(
        {QStringLiteral("otp")},
        [](const QString &target, const RenderOptions &options, QWidget *host) {
            return buildKitWidget(target, GalleryTexts::of(options.language), colorsOf(host));
        },
        TargetFrame::widget);
    // The names come from the gallery that also builds them, so a target added there is registered
    // without a change here.
    registry.add(
        listGalleryTargets(),
        [](const QString &target, const RenderOptions &options, QWidget *) {
            return buildListGalleryWidget(target, options.language);
        },
        TargetFrame::widget);
    registry.add(
        mapPreviewTargets(),
        [](const QString &target, const RenderOptions &, QWidget *host) {
            return buildMapPreview(target, colorsOf(host));
        },
        TargetFrame::widget);
    // Passed without a lambda, so the signatures of these builders must fit what the registry
    // calls: name, options, host.
    registry.add(gatesPreviewTargets(), buildGatesPreview);
    registry.add(shellPreviewTargets(), buildShellPreview);
}

}  // namespace vorna::render
