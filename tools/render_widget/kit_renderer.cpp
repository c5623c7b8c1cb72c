#include "kit_renderer.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/navigation/deferred_library.h"
#include "core/navigation/nav_bottom.h"
#include "core/text/cus_text_style.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_style.h"
#include "counter_preview.h"
#include "desk_preview.h"
#include "duty_preview.h"
#include "frame_gallery.h"
#include "gates_preview.h"
#include "home_parts_preview.h"
#include "inspector_preview.h"
#include "kit_gallery.h"
#include "l10n/localizations_scope.h"
#include "layout_check.h"
#include "list_gallery.h"
#include "map_preview.h"
#include "order_preview.h"
#include "ordering_preview.h"
#include "preview_environment.h"
#include "profile_preview.h"
#include "settings_page_preview.h"
#include "shell_preview.h"
#include "tracking_preview.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

QStringList renderTargets()
{
    return QStringList{QStringLiteral("gallery"),
                       QStringLiteral("buttons"),
                       QStringLiteral("fields"),
                       QStringLiteral("chips"),
                       QStringLiteral("switches"),
                       QStringLiteral("snacks"),
                       QStringLiteral("sections"),
                       QStringLiteral("sheets"),
                       QStringLiteral("frame"),
                       QStringLiteral("network_inspector"),
                       QStringLiteral("network_inspector_launcher"),
                       QStringLiteral("otp")} +
           listGalleryTargets() + settingsPageTargets() + mapPreviewTargets() +
           gatesPreviewTargets() + shellPreviewTargets() + profilePreviewTargets() +
           orderPreviewTargets() + orderingPreviewTargets() + trackingPreviewTargets() +
           homePartsPreviewTargets() + dutyPreviewTargets() + deskPreviewTargets() +
           counterPreviewTargets();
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

// Theme colours and text scale for the page's own labels (the kit widgets style theirs).
void applyLook(QWidget *root, const VornaTheme &theme, qreal textScale)
{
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

QWidget *buildTarget(const RenderOptions &options, const VornaTheme &colors)
{
    const GalleryTexts texts = GalleryTexts::of(options.language);
    QWidget *content = options.target == QLatin1String("gallery") ? buildKitGallery(texts, colors)
                       : options.target == QLatin1String("network_inspector")
                           ? buildInspectorPreview(options.language)
                       : options.target == QLatin1String("network_inspector_launcher")
                           ? buildInspectorLauncherPreview(options.language)
                           : buildKitWidget(options.target, texts, colors);
    if (!content)
        content = buildListGalleryWidget(options.target, options.language);
    if (!content)
        content = buildMapPreview(options.target, colors);
    return content;
}

constexpr int kShownWorkLimitMs = 2000;

void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

}  // namespace

struct RenderPage::State
{
    // Outlives the page built under it.
    PreviewEnvironment environment;
    RenderOptions options;
    AppThemeData theme;
    MediaSettings media;
    ActivePalette palette;
    std::unique_ptr<QWidget> host;
    QVBoxLayout *layout = nullptr;

    const VornaTheme &colors() const
    {
        return theme.vornaTheme ? *theme.vornaTheme : VornaTheme::fallback();
    }

    // The values of options in the objects provided above the page.
    void takeAppearance(const RenderOptions &next)
    {
        options.palette = next.palette;
        options.mode = next.mode;
        options.textScale = next.textScale;
        options.reducedMotion = next.reducedMotion;
        theme = themeFor(options);
        media = MediaSettings{.textScale = options.textScale,
                              .disableAnimations = options.reducedMotion};
        palette.key.setValue(options.palette);
    }
};

RenderPage::RenderPage(const RenderOptions &options)
    : m_state(std::make_unique<State>())
{
    loadBundledFonts();
    installKitStyle();
    // As after start-up: the role pages are there, so their routes and tabs show no loader.
    launch(preloadRouterPages());
    launch(preloadNavBottomPages());
    State &s = *m_state;
    s.options = options;
    s.takeAppearance(options);
    s.host = std::make_unique<QWidget>();
    QWidget *host = s.host.get();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    ProviderScope::of(host).provide(&s.environment);
    s.environment.formatDatesIn(options.language);
    ProviderScope::of(host).provide(&s.theme);
    // The look itself, for previews whose holders follow it (high contrast is a setting).
    ProviderScope::of(host).provide(&s.options);
    provideFrameContext(host, options.language, &s.media, &s.palette);
    // The stock widgets (scroll bars, line edits) take the theme as the root widget gives it.
    host->setPalette(s.theme.palette());
    host->setLayoutDirection(Qt::LeftToRight);
    // Pages read what the root widget provides while they are made: they are built in host.
    const bool gates = gatesPreviewTargets().contains(options.target);
    const bool shell = shellPreviewTargets().contains(options.target);
    const bool profile = profilePreviewTargets().contains(options.target);
    const bool orders = orderPreviewTargets().contains(options.target) ||
                        orderingPreviewTargets().contains(options.target);
    const bool tracking = trackingPreviewTargets().contains(options.target);
    const bool home = homePartsPreviewTargets().contains(options.target);
    const bool duty = dutyPreviewTargets().contains(options.target);
    const bool desk = deskPreviewTargets().contains(options.target);
    const bool counter = counterPreviewTargets().contains(options.target);
    const bool page = settingsPageTargets().contains(options.target) || gates || shell || profile ||
                      orders || tracking || home || duty || desk || counter;
    QWidget *content = gates      ? buildGatesPreview(options.target, options, host)
                       : shell    ? buildShellPreview(options.target, options, host)
                       : profile  ? buildProfilePreview(options.target, options, host)
                       : orders   ? buildOrderPreview(options.target, options, host)
                       : tracking ? buildTrackingPreview(options.target, options, host)
                       : home     ? buildHomePartsPreview(options.target, options, host)
                       : duty     ? buildDutyPreview(options.target, options, host)
                       : desk     ? buildDeskPreview(options.target, options, host)
                       : counter  ? buildCounterPreview(options.target, options, host)
                       : page     ? buildSettingsPagePreview(options.target, options, host)
                                  : buildTarget(options, s.colors());
    if (!content) {
        s.host.reset();
        return;
    }
    s.layout = new QVBoxLayout(host);
    const int margin = options.target == QLatin1String("gallery") || page ? 0 : 16;
    s.layout->setContentsMargins(margin, margin, margin, margin);
    s.layout->addWidget(content);
    applyLook(host, s.colors(), options.textScale);
}

RenderPage::~RenderPage() = default;

bool RenderPage::isValid() const
{
    return m_state->host != nullptr;
}

QWidget *RenderPage::host() const
{
    return m_state->host.get();
}

void RenderPage::changeAppearance(const RenderOptions &options)
{
    State &s = *m_state;
    s.takeAppearance(options);
    if (!s.host)
        return;
    s.host->setPalette(s.theme.palette());
    applyLook(s.host.get(), s.colors(), s.options.textScale);
    notifyAppearanceChanged(s.host.get());
}

void RenderPage::resize(QSize size)
{
    m_state->options.size = size;
}

QImage RenderPage::paint()
{
    State &s = *m_state;
    if (!s.host)
        return {};
    QWidget *host = s.host.get();
    QSize size = s.options.size;
    host->resize(size);
    // What a page starts when its window is first shown (a refresh) ends before the picture,
    // however slow the machine; the limit only guards against work that never ends.
    const std::size_t launchedBefore = launchedRunning();
    host->show();
    settleLaunchedWork(launchedBefore, kShownWorkLimitMs);
    // Size changes after an appearance change travel up one layout per posted request.
    settle();
    s.layout->activate();
    // A page's scrolling content tells its height once laid out at the width it gets: grow
    // until the height stays.
    for (int pass = 0; s.options.growToFit && pass < 3; ++pass) {
        // The layout keeps the heights it was told before the content was laid out.
        settle();
        for (int i = 0; i < s.layout->count(); ++i) {
            if (QWidget *widget = s.layout->itemAt(i)->widget())
                widget->updateGeometry();
        }
        s.layout->invalidate();
        const int needed = s.layout->totalHeightForWidth(size.width());
        if (needed <= size.height())
            break;
        size.setHeight(needed);
        host->resize(size);
        s.layout->activate();
        settle();
    }
    // Layouts settled by one pass can ask for another (widgets built when first shown).
    settle();
    if (s.options.layoutProblems)
        *s.options.layoutProblems = vorna::render::layoutProblems(host);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(s.theme.pageBackground);
    host->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage render(const RenderOptions &options)
{
    RenderPage page(options);
    return page.paint();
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

void settleLaunchedWork(std::size_t before, int limitMs)
{
    // Passes in a row that must find no work running: an ended coroutine's follow-up may be a
    // posted call or a zero timer, which the dispatcher may leave to its next round.
    constexpr int kQuietPasses = 3;
    QDeadlineTimer deadline(limitMs);
    int quiet = 0;
    while (quiet < kQuietPasses && !deadline.hasExpired()) {
        if (launchedRunning() > before) {
            quiet = 0;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            continue;
        }
        QApplication::processEvents();
        if (launchedRunning() <= before)
            ++quiet;
    }
}

void settleUntil(const std::function<bool()> &ready, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!ready() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace vorna::render
