#include "frame_gallery.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/feedback/feedback_overlay.h"
#include "core/frame/active_palette.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/dashed_rrect_border.h"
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
#include "flow_row.h"
#include "kit_gallery.h"
#include "l10n/localizations_scope.h"

#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

namespace {

// Frames of the flame loader at fixed animation values, for a still picture.
class FlameFrames final : public QWidget
{
public:
    FlameFrames(qreal size, std::optional<QColor> color, std::optional<QColor> backdrop = {})
        : m_size(size)
        , m_color(std::move(color))
        , m_backdrop(std::move(backdrop))
    {
        setFixedSize(int(kValues.size() * (m_size + kGap)), int(m_size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_backdrop) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(*m_backdrop);
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        qreal x = 0;
        for (const qreal t : kValues) {
            IgnitingFlame::paintFrame(painter, QRectF(x, 0, m_size, m_size), t, m_color);
            x += m_size + kGap;
        }
    }

private:
    static constexpr std::array<qreal, 6> kValues{0.1, 0.22, 0.26, 0.5, 0.8, 0.88};
    static constexpr qreal kGap = 10;
    qreal m_size;
    std::optional<QColor> m_color;
    std::optional<QColor> m_backdrop;
};

QLabel *frameHeading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("galleryHeading"));
    return label;
}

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
        marks->add(new VornaMark(size, theme.primaryOnSurface));
    marks->add(new VornaMark(48, theme.accent));
    return frameColumn({new FlameFrames(56, std::nullopt, theme.primary),
                        new FlameFrames(28, std::nullopt, theme.primaryDeep),
                        new FlameFrames(20, theme.primaryOnSurface),
                        new FlameFrames(14, theme.textSecondary), marks});
}

QWidget *scaffoldSample(const GalleryTexts &t, const VornaTheme &theme)
{
    auto *bar = new QLabel(t.title);
    bar->setTextFormat(Qt::PlainText);
    bar->setObjectName(QStringLiteral("galleryHeading"));
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, theme.surface);
    bar->setPalette(palette);
    auto *body = frameColumn({new VornaMark(56, theme.primary)});
    body->layout()->setContentsMargins(16, 16, 16, 16);
    body->layout()->setAlignment(Qt::AlignCenter);
    auto *scaffold = new VornaScaffold({.appBar = bar, .body = body, .pattern = true});
    scaffold->setMinimumHeight(200);
    return scaffold;
}

QWidget *saveBars(const GalleryTexts &t)
{
    return frameColumn(
        {new SaveStatusBar({.status = SaveStatus::saving}),
         new SaveStatusBar({.status = SaveStatus::saved}),
         new SaveStatusBar({.status = SaveStatus::failed, .message = t.errorMsg, .onRetry = [] {}}),
         new SaveStatusBar({.status = SaveStatus::failed, .onRetry = [] {}})});
}

QWidget *setupSteps(const GalleryTexts &t)
{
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
    pills->add(new DashedRRectBorder({.child = pillLabel, .color = theme.accentDeep}));
    auto *tabs = new QTabBar;
    for (const QString &tab : {t.all, t.pending, t.delivered, t.cancelled})
        tabs->addTab(tab);
    return frameColumn({new LabelValueRow({.label = t.nameLbl,
                                           .value = QStringLiteral("Sita Sharma"),
                                           .labelStyle = smMedium(theme.textSecondary),
                                           .valueStyle = smSemibold(theme.textPrimary)}),
                        new LabelValueRow({.label = t.phoneLbl,
                                           .value = QStringLiteral("9841234567"),
                                           .labelStyle = smMedium(theme.textSecondary),
                                           .valueStyle = smSemibold(theme.textPrimary)}),
                        pills, new CappedTabBar(tabs)});
}

QWidget *pictures()
{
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
    overlay->setFixedHeight(620);
    // Opened once the render has laid the page out, in the render's language.
    QTimer::singleShot(0, overlay, [overlay] {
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
        layout->addWidget(frameHeading(QString::fromLatin1(caption)));
        layout->addWidget(section);
    }
    return page;
}

void provideFrameContext(QWidget *host, const QString &language, qreal textScale,
                         const QString &palette)
{
    applyLocale(host, QLocale(language));
    // Owned by host: the render lives as long as it.
    // A still picture: loaders stand at their full flame.
    auto *media = new MediaSettings{.textScale = textScale, .disableAnimations = true};
    auto *active = new ActivePalette;
    active->key.setValue(palette);
    QObject::connect(host, &QObject::destroyed, [media, active] {
        delete media;
        delete active;
    });
    ProviderScope::of(host).provide(media);
    ProviderScope::of(host).provide(active);
}

}  // namespace vorna::render
