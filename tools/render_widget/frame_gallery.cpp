/*
 * Builds one tall column of captioned sections that show the frame widgets in their different
 * states for a still render. Each section comes from a helper that returns a widget without a
 * parent, and the layouts it is put into take it over. Colours are mostly handed on as pointers to
 * members of VornaTheme, or read again in a callback, so that a widget can follow another theme
 * than the one it was built with. The feedback form is the exception to the static build: it is
 * opened from a timer, once events are processed.
 */
#include "frame_gallery.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/feedback/feedback_overlay.h"
#include "core/frame/active_palette.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/dashed_rrect_border.h"
#include "core/frame/flow_row.h"
#include "core/frame/gas_with_vorna.h"
#include "core/frame/image_builder.h"
#include "core/frame/label_value_row.h"
#include "core/frame/save_status_bar.h"
#include "core/frame/setup_step_row.h"
#include "core/frame/svg_builder.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/illustration/vorna_mark.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "kit_gallery.h"
#include "l10n/localizations_scope.h"
#include "themed.h"

#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

namespace {

// Frames of the flame loader at fixed animation values, for a still picture, in colours of
// the theme in force (none: the gold flame).
class FlameFrames final : public QWidget
{
public:
    using Role = QColor VornaTheme::*;

    // The width follows from the number of frames: six of size 56 with a gap of 10 take 6 * 66 =
    // 396 pixels, the last gap staying free at the right edge.
    FlameFrames(qreal size, std::optional<Role> color, std::optional<Role> backdrop = {})
        : m_size(size)
        , m_color(color)
        , m_backdrop(backdrop)
    {
        setFixedSize(int(kValues.size() * (m_size + kGap)), int(m_size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up at each paint, so the stored roles give the colours of the present theme.
        const VornaTheme &theme = VornaTheme::of(this);
        QPainter painter(this);
        // Painted first, as the frames have to lie on top of it.
        if (m_backdrop) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.*(*m_backdrop));
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        const std::optional<QColor> color =
            m_color ? std::optional<QColor>(theme.*(*m_color)) : std::nullopt;
        // Frames start at multiples of size plus gap: 0, 66, 132 and so on for size 56. The step
        // has to agree with the width set in the constructor.
        qreal x = 0;
        for (const qreal t : kValues) {
            IgnitingFlame::paintFrame(painter, QRectF(x, 0, m_size, m_size), t, color);
            x += m_size + kGap;
        }
    }

private:
    static constexpr std::array<qreal, 6> kValues{0.1, 0.22, 0.26, 0.5, 0.8, 0.88};
    static constexpr qreal kGap = 10;
    qreal m_size;
    std::optional<Role> m_color;
    std::optional<Role> m_backdrop;
};

// A brand mark in one colour of the theme in force.
VornaMark *themedMark(qreal size, const VornaTheme &theme, QColor VornaTheme::*role)
{
    // The callback captures the role and not the colour, so it can read the matching colour from
    // whichever theme it is handed.
    return themed(new VornaMark(size, theme.*role),
                  [role](VornaMark *mark, const VornaTheme &now) { mark->setColor(now.*role); });
}

QLabel *frameHeading(const QString &text)
{
    auto *label = new QLabel(text);
    // Without this QLabel guesses the format and would render a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("galleryHeading"));
    return label;
}

// The children come without a parent; adding them to the layout of box makes box their parent and
// owner.
QWidget *frameColumn(std::initializer_list<QWidget *> children, int spacing = 8)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child);
    return box;
}

QWidget *illustrations(const VornaTheme &theme)
{
    auto *marks = new FlowRow(16);
    for (const qreal size : {30.0, 48.0, 84.0})
        marks->add(themedMark(size, theme, &VornaTheme::primaryOnSurface));
    marks->add(themedMark(48, theme, &VornaTheme::accent));
    // The frames without a colour get a backdrop from the theme; the two coloured rows are painted
    // straight on the page.
    return frameColumn({new FlameFrames(56, std::nullopt, &VornaTheme::primary),
                        new FlameFrames(28, std::nullopt, &VornaTheme::primaryDeep),
                        new FlameFrames(20, &VornaTheme::primaryOnSurface),
                        new FlameFrames(14, &VornaTheme::textSecondary), marks});
}

QWidget *scaffoldSample(const GalleryTexts &t, const VornaTheme &theme)
{
    auto *bar = new QLabel(t.title);
    bar->setTextFormat(Qt::PlainText);
    bar->setObjectName(QStringLiteral("galleryHeading"));
    bar->setContentsMargins(12, 8, 12, 8);
    // A label does not fill its background by default, and the Window colour set below would stay
    // invisible.
    bar->setAutoFillBackground(true);
    // Captures nothing and takes both label and theme, so that the same function gives the first
    // look and serves as the callback for later ones.
    const auto barLook = [](QLabel *label, const VornaTheme &now) {
        // Works on a copy of the label's palette, so the other colour roles stay as they are.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, now.surface);
        label->setPalette(palette);
    };
    barLook(bar, theme);
    themed(bar, barLook);
    auto *body = frameColumn({themedMark(56, theme, &VornaTheme::primary)});
    body->layout()->setContentsMargins(16, 16, 16, 16);
    body->layout()->setAlignment(Qt::AlignCenter);
    auto *scaffold = new VornaScaffold({.appBar = bar, .body = body, .pattern = true});
    // The body holds a mark of size 56 with margins of 16, about 88 pixels; the minimum leaves
    // more of the patterned area to be seen.
    scaffold->setMinimumHeight(200);
    return scaffold;
}

QWidget *saveBars(const GalleryTexts &t)
{
    // The failed state appears twice, with a message and without one. The empty handlers are there
    // so that the bar has a retry to offer; pressing it does nothing.
    return frameColumn(
        {new SaveStatusBar({.status = SaveStatus::saving}),
         new SaveStatusBar({.status = SaveStatus::saved}),
         new SaveStatusBar({.status = SaveStatus::failed, .message = t.errorMsg, .onRetry = [] {}}),
         new SaveStatusBar({.status = SaveStatus::failed, .onRetry = [] {}})});
}

QWidget *setupSteps(const GalleryTexts &t)
{
    // Four combinations: done, open with hint and tap, open with tap alone, and a row with nothing
    // but its key. Spacing 0 lets the rows touch, as in a list.
    return frameColumn(
        {new SetupStepRow({.stepKey = QStringLiteral("owner"), .done = true}),
         new SetupStepRow(
             {.stepKey = QStringLiteral("prices"), .hint = t.noteHint, .onTap = [] {}}),
         new SetupStepRow({.stepKey = QStringLiteral("serviceArea"), .onTap = [] {}}),
         new SetupStepRow({.stepKey = QStringLiteral("newServerStep")})},
        0);
}

QWidget *rowsAndPills(const GalleryTexts &t, const VornaTheme &theme)
{
    auto *pillLabel = new QLabel(t.pending);
    pillLabel->setTextFormat(Qt::PlainText);
    pillLabel->setContentsMargins(10, 3, 10, 3);
    pillLabel->setObjectName(QStringLiteral("framePill"));
    auto *pills = new FlowRow(8);
    pills->add(new DashedRRectBorder({.child = pillLabel, .color = ColorRole::accentDeep}));
    auto *tabs = new QTabBar;
    for (const QString &tab : {t.all, t.pending, t.delivered, t.cancelled})
        tabs->addTab(tab);
    // Capturing theme by reference is fine because row is called only within this function. The
    // inner callback outlives it, and so captures nothing and uses the theme it is given.
    const auto row = [&theme](const QString &label, const QString &value) {
        return themed(new LabelValueRow({.label = label,
                                         .value = value,
                                         .labelStyle = smMedium(theme.textSecondary),
                                         .valueStyle = smSemibold(theme.textPrimary)}),
                      [](LabelValueRow *rowWidget, const VornaTheme &now) {
                          rowWidget->setStyles(smMedium(now.textSecondary),
                                               smSemibold(now.textPrimary));
                      });
    };
    return frameColumn({row(t.nameLbl, QStringLiteral("Sita Sharma")),
                        row(t.phoneLbl, QStringLiteral("9841234567")), pills,
                        new CappedTabBar(tabs)});
}

QWidget *pictures()
{
    // Both builders are shown with an asset and without one, at the same size of 64, so the two
    // results can be compared side by side.
    auto *row = new FlowRow(16);
    row->add(new ImageBuilder({.asset = QStringLiteral("asset/img/vorna.svg"),
                               .width = 64,
                               .height = 64,
                               .fit = ImageFit::cover,
                               .borderRadius = 16}));
    row->add(new ImageBuilder({.width = 64, .height = 64}));
    row->add(new SvgBuilder(QStringLiteral("asset/img/patterns/pattern-teal.svg"), 64));
    row->add(new SvgBuilder(QString(), 64));
    auto *gas = new GasWithVorna;
    return frameColumn({gas, row}, 16);
}

QWidget *feedbackOverlay(const GalleryTexts &t, const VornaTheme &theme)
{
    auto *page = scaffoldSample(t, theme);
    auto *overlay = new FeedbackOverlay({.child = page});
    // The form opens inside the overlay's own area, so the height is fixed to more than the sample
    // page's minimum of 200.
    overlay->setFixedHeight(620);
    // Opened once the render has laid the page out, in the render's language.
    QTimer::singleShot(0, overlay, [overlay] {
        // Until now the locale was inherited from the parents. Setting the same value makes it the
        // overlay's own, which a later change of parent locale does not replace.
        overlay->setLocale(overlay->locale());
        overlay->showFeedback({});
    });
    return overlay;
}

}  // namespace

QWidget *buildFrameGallery(const GalleryTexts &texts, const VornaTheme &theme)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The sections are built here, in the order written, and have no parent until the loop below
    // adds them to the page.
    const std::pair<const char *, QWidget *> sections[] = {
        {"Flame and mark", illustrations(theme)},
        {"VornaScaffold", scaffoldSample(texts, theme)},
        {"SaveStatusBar", saveBars(texts)},
        {"SetupStepRow", setupSteps(texts)},
        {"LabelValueRow, DashedRRectBorder, CappedTabBar", rowsAndPills(texts, theme)},
        {"GasWithVorna, ImageBuilder, SvgBuilder", pictures()},
        {"FeedbackOverlay", feedbackOverlay(texts, theme)},
    };
    for (const auto &[caption, section] : sections) {
        // The captions are plain ASCII literals and stay the same in each language, unlike the
        // texts inside the sections.
        layout->addWidget(frameHeading(QString::fromLatin1(caption)));
        layout->addWidget(section);
    }
    return page;
}

void provideFrameContext(QWidget *host, const QString &language, MediaSettings *media,
                         ActivePalette *palette)
{
    // A code such as "ne" selects Nepali; one that QLocale does not know falls back to the C
    // locale.
    applyLocale(host, QLocale(language));
    ProviderScope::of(host).provide(media);
    ProviderScope::of(host).provide(palette);
}

}  // namespace vorna::render
