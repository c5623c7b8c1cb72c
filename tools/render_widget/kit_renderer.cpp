#include "kit_renderer.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/feature/role_library.h"
#include "core/frame/active_palette.h"
#include "core/navigation/deferred_library.h"
#include "core/navigation/nav_bottom.h"
#include "core/text/cus_text_style.h"
#include "core/text/font_loader.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_style.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "kit_targets.h"
#include "l10n/localizations_scope.h"
#include "layout_check.h"
#include "preview_environment.h"
#include "render_target_registry.h"
#include "text_contrast_check.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

namespace {

// The kit's targets, then every feature's, in the order of their modules.
const RenderTargetRegistry &targetRegistry()
{
    static const RenderTargetRegistry registry = [] {
        RenderTargetRegistry targets;
        registerKitTargets(targets);
        registerPreviews(targets);
        return targets;
    }();
    return registry;
}

}  // namespace

QStringList renderTargets()
{
    return targetRegistry().names();
}

std::optional<TargetFrame> renderTargetFrame(const QString &target)
{
    const RenderTargetRegistry::Target *found = targetRegistry().find(target);
    return found ? std::optional(found->frame) : std::nullopt;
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
    // A sheet's window keeps its size: what does not fit is the sheet's to scroll.
    bool fixedWindow = false;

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
    // The render tool has no version of its own: version labels show a fixture's.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    // The previews link the role pages' modules and add their routes themselves: the route
    // table's and the shell's role pages are there, so their routes and tabs show no loader.
    routerRolePages() = DeferredLibrary([]() -> QCoro::Task<void> { co_return; });
    NavBottom::rolePages() = DeferredLibrary([]() -> QCoro::Task<void> { co_return; });
    NavBottom::adminPages() = DeferredLibrary([]() -> QCoro::Task<void> { co_return; });
    launch(routerRolePages().load());
    launch(preloadNavBottomPages());
    launch(NavBottom::adminPages().load());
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
    const RenderTargetRegistry::Target *target = targetRegistry().find(options.target);
    QWidget *content = target ? target->build(options.target, options, host) : nullptr;
    if (!content) {
        s.host.reset();
        return;
    }
    s.layout = new QVBoxLayout(host);
    const int margin = target->frame == TargetFrame::widget ? 16 : 0;
    s.layout->setContentsMargins(margin, margin, margin, margin);
    if (target->frame == TargetFrame::sheet) {
        s.fixedWindow = true;
        // A body opens in a sheet over a blank page; a page that opened its own stays as it is.
        if (!host->findChild<VornaSheet *>()) {
            auto *page = new QWidget(host);
            s.layout->addWidget(page);
            VornaSheet::open(page, [content](VornaSheet &) { return content; },
                             {.isScrollControlled = true});
            content = nullptr;
        }
    }
    if (content)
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
    for (int pass = 0; s.options.growToFit && !s.fixedWindow && pass < 3; ++pass) {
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
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(s.theme.pageBackground);
    host->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (s.options.layoutProblems) {
        *s.options.layoutProblems =
            vorna::render::layoutProblems(host) + textContrastProblems(host, image);
    }
    if (s.options.paintedContrastProblems)
        *s.options.paintedContrastProblems = vorna::render::paintedContrastProblems(host, image);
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

}  // namespace vorna::render
