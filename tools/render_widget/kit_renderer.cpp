#include "kit_renderer.h"

#include "core/bloc/provider.h"
#include "core/text/cus_text_style.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "core/widget/kit_widget.h"
#include "frame_gallery.h"
#include "inspector_preview.h"
#include "kit_gallery.h"
#include "l10n/localizations_scope.h"
#include "layout_check.h"
#include "list_gallery.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

QStringList renderTargets()
{
    return QStringList{QStringLiteral("gallery"),  QStringLiteral("buttons"),
                       QStringLiteral("fields"),   QStringLiteral("chips"),
                       QStringLiteral("switches"), QStringLiteral("snacks"),
                       QStringLiteral("sections"), QStringLiteral("sheets"),
                       QStringLiteral("frame"),    QStringLiteral("network_inspector"),
                       QStringLiteral("otp")} +
           listGalleryTargets();
}

bool parseRenderMode(const QString &text, RenderMode *mode)
{
    const std::pair<const char *, RenderMode> names[] = {
        {"light", RenderMode::light},
        {"dark", RenderMode::dark},
        {"hc-light", RenderMode::highContrastLight},
        {"hc-dark", RenderMode::highContrastDark},
    };
    for (const auto &[name, value] : names) {
        if (text == QLatin1String(name)) {
            *mode = value;
            return true;
        }
    }
    return false;
}

namespace {

AppThemeData themeFor(const RenderOptions &options)
{
    switch (options.mode) {
    case RenderMode::light:
        return AppTheme::themeForLight(options.palette);
    case RenderMode::dark:
        return AppTheme::themeForDark(options.palette);
    case RenderMode::highContrastLight:
        return AppTheme::themeForLight(options.palette, true);
    case RenderMode::highContrastDark:
        return AppTheme::themeForDark(options.palette, true);
    }
    return AppTheme::light();
}

// Text scale and theme colours for everything the page holds.
void applyLook(QWidget *root, const VornaTheme &theme, qreal textScale)
{
    for (KitWidget *kit : root->findChildren<KitWidget *>())
        kit->setTextScale(textScale);
    for (QLabel *label : root->findChildren<QLabel *>()) {
        const bool title = label->objectName() == QLatin1String("galleryTitle");
        const TextStyle style =
            title ? xlSemibold(theme.textPrimary) : lgSemibold(theme.textSecondary);
        label->setFont(style.font(textScale));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style.color);
        label->setPalette(palette);
    }
}

}  // namespace

QImage render(const RenderOptions &options)
{
    loadBundledFonts();
    const GalleryTexts texts = GalleryTexts::of(options.language);
    AppThemeData theme = themeFor(options);
    const VornaTheme &colors = theme.vornaTheme ? *theme.vornaTheme : VornaTheme::fallback();
    QWidget *content = options.target == QLatin1String("gallery") ? buildKitGallery(texts, colors)
                       : options.target == QLatin1String("network_inspector")
                           ? buildInspectorPreview(options.language)
                           : buildKitWidget(options.target, texts, colors);
    if (!content)
        content = buildListGalleryWidget(options.target, options.language);
    if (!content)
        return {};

    auto host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    ProviderScope::of(host.get()).provide(&theme);
    provideFrameContext(host.get(), options.language, options.textScale, options.palette);
    // The stock widgets (scroll bars, line edits) take the theme as the root widget gives it.
    host->setPalette(theme.palette());
    host->setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QVBoxLayout(host.get());
    const int margin = options.target == QLatin1String("gallery") ? 0 : 16;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(content);
    applyLook(host.get(), VornaTheme::of(host.get()), options.textScale);

    QSize size = options.size;
    host->resize(size);
    host->show();
    layout->activate();
    if (options.growToFit) {
        const int needed = layout->totalHeightForWidth(size.width());
        if (needed > size.height())
            size.setHeight(needed);
        host->resize(size);
        layout->activate();
    }
    // Layouts settled by one pass can ask for another (widgets built when first shown).
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    if (options.layoutProblems)
        *options.layoutProblems = vorna::render::layoutProblems(host.get());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(theme.pageBackground);
    host->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isBlank(const QImage &image)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

}  // namespace vorna::render
