#include "text_contrast_check.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QAccessible>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace vorna::render {

namespace {

bool nearInk(QRgb pixel, const QColor &ink)
{
    constexpr int kInkDistance = 24;
    return std::abs(qRed(pixel) - ink.red()) + std::abs(qGreen(pixel) - ink.green()) +
               std::abs(qBlue(pixel) - ink.blue()) <=
           kInkDistance;
}

// The colour most pixels of rect show that are not the text's own: the ground a text stands
// on, whether its glyphs are thin or bold and large.
QColor groundOf(const QImage &picture, const QRect &rect, const QColor &ink)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!nearInk(line[x], ink))
                ++counts[line[x] | 0xFF000000u];
        }
    }
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return best < 0 ? ink : QColor::fromRgb(most);
}

// Large text: 24 px and over, or bold from 18.66 px.
bool isLarge(qreal pixels, int weight)
{
    return pixels >= 24 || (weight >= 700 && pixels >= 18.66);
}

// Whether some pixels of rect show ink: a run painted over, or clipped away by its
// widget's painter, shows none.
bool inkShows(const QImage &picture, const QRect &rect, const QColor &ink)
{
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (nearInk(line[x], ink))
                return true;
        }
    }
    return false;
}

// A run of text as a widget painted it: in root's coordinates, with its pen.
struct PaintedRun
{
    const QWidget *widget = nullptr;
    QString text;
    QRectF box;
    QColor color;
    qreal pixelSize = 0;
    int weight = 400;
    bool icon = false;
};

// Takes the text runs of a render and draws nothing.
class RunRecorder final : public QPaintEngine
{
public:
    explicit RunRecorder(const QWidget *root)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_root(root)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        // The painter stands on the widget that paints, in its coordinates.
        const auto *widget = dynamic_cast<const QWidget *>(painter()->device());
        if (!widget || (widget != m_root && !m_root->isAncestorOf(widget)))
            return;
        const QTransform transform = painter()->combinedTransform();
        const QRectF run(origin.x(), origin.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        const QFont font = item.font();
        const qreal size =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * widget->logicalDpiY() / 72;
        const QString family = font.family();
        m_runs.push_back(
            {.widget = widget,
             .text = item.text(),
             .box = transform.mapRect(run).translated(widget->mapTo(m_root, QPoint())),
             .color = painter()->pen().color(),
             .pixelSize = size * std::abs(transform.m22()),
             .weight = font.weight(),
             .icon = family == QLatin1String(kMaterialIconsFamily) ||
                     family == QLatin1String(kMaterialIconsOutlinedFamily)});
    }

    std::vector<PaintedRun> takeRuns() { return std::exchange(m_runs, {}); }

private:
    const QWidget *m_root;
    std::vector<PaintedRun> m_runs;
};

// A device of the picture's size and resolution that records what is painted on it.
class RunDevice final : public QPaintDevice
{
public:
    RunDevice(const QWidget *root, const QImage &like)
        : m_engine(root)
        , m_like(like)
    {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    std::vector<PaintedRun> takeRuns() { return m_engine.takeRuns(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_like.width();
        case PdmHeight:
            return m_like.height();
        case PdmWidthMM:
            return m_like.widthMM();
        case PdmHeightMM:
            return m_like.heightMM();
        case PdmNumColors:
            return m_like.colorCount();
        case PdmDepth:
            return m_like.depth();
        case PdmDpiX:
            return m_like.logicalDpiX();
        case PdmDpiY:
            return m_like.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RunRecorder m_engine;
    const QImage &m_like;
};

// Whether a widget painted after text (a later sibling of it or of a widget around it, up to
// root) lies over part of it: a bubble, a sheet or its scrim. What it covers is not judged.
bool covered(const QWidget *text, const QRect &box, const QWidget *root)
{
    for (const QWidget *path = text; path && path != root; path = path->parentWidget()) {
        const QWidget *parent = path->parentWidget();
        if (!parent)
            break;
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(path) + 1; i < siblings.size(); ++i) {
            const auto *later = qobject_cast<const QWidget *>(siblings[i]);
            if (later && later->isVisibleTo(root) && !later->isWindow() &&
                QRect(later->mapTo(root, QPoint()), later->size()).intersects(box))
                return true;
        }
    }
    return false;
}

// Colours of 8 bits and blends rounded to them fall short of an exact ratio by a few
// hundredths; what a person sees does not.
constexpr double kMeasureSlack = 0.05;

// A button that cannot act now: its label asks only what marks do.
bool inactiveButton(const QWidget *widget)
{
    const auto *kit = qobject_cast<const KitWidget *>(widget);
    return !widget->isEnabled() ||
           (kit && kit->accessibleRole() == QAccessible::Button && !kit->accessibleActionEnabled());
}

}  // namespace

QStringList paintedContrastProblems(QWidget *root, const QImage &picture)
{
    if (!root)
        return {};
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    RunDevice device(root, pixels);
    root->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QStringList problems;
    for (const PaintedRun &run : device.takeRuns()) {
        const QWidget *widget = run.widget;
        if (qobject_cast<const KitText *>(widget) || run.text.trimmed().isEmpty() ||
            run.color.alpha() == 0 || !widget->isVisibleTo(root))
            continue;
        // The part of the run its widget shows.
        const QRect shown = widget->visibleRegion().boundingRect().translated(
            widget->mapTo(root, QPoint()));
        const QRect box = run.box.toAlignedRect().intersected(shown);
        if (box.isEmpty() || covered(widget, box, root))
            continue;
        const QColor ground = groundOf(pixels, box, run.color);
        const QColor ink = composeOver(run.color, ground);
        if (!inkShows(pixels, box, ink))
            continue;
        const VornaTheme &theme = VornaTheme::of(widget);
        const bool mark =
            run.icon || inactiveButton(widget) || isLarge(run.pixelSize, run.weight);
        const double needed = mark ? theme.markContrast : theme.textContrast;
        const double reached = contrastRatio(ink, ground);
        if (reached < needed - kMeasureSlack)
            problems << QStringLiteral("%1 \"%2\" in %3: %4 on %5 is %6 < %7")
                            .arg(run.icon ? QStringLiteral("Painted icon")
                                          : QStringLiteral("Painted text"),
                                 run.text.left(40),
                                 QString::fromLatin1(widget->metaObject()->className()),
                                 ink.name(), ground.name())
                            .arg(reached, 0, 'f', 2)
                            .arg(needed);
    }
    // A list's rows repeat the same shortfall.
    problems.removeDuplicates();
    return problems;
}

QStringList textContrastProblems(const QWidget *root, const QImage &picture)
{
    QStringList problems;
    if (!root)
        return problems;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (const KitText *text : root->findChildren<const KitText *>()) {
        if (!text->isVisibleTo(root) || text->text().trimmed().isEmpty())
            continue;
        // The part of the text its parents let show, scrolled-away texts being none.
        const QRect shown = text->visibleRegion().boundingRect();
        if (shown.isEmpty())
            continue;
        const QRect box = shown.translated(text->mapTo(root, QPoint()));
        if (covered(text, box, root))
            continue;
        const TextStyle style = text->style();
        const QColor ground = groundOf(pixels, box, style.color);
        const QColor ink = composeOver(style.color, ground);
        // Large text needs what the theme asks of marks.
        const VornaTheme &theme = VornaTheme::of(text);
        const double needed = isLarge(style.size * text->textScale(), style.weight)
                                  ? theme.markContrast
                                  : theme.textContrast;
        const double reached = contrastRatio(ink, ground);
        if (reached < needed - kMeasureSlack)
            problems << QStringLiteral("KitText \"%1\": %2 on %3 is %4 < %5")
                            .arg(text->text().left(40), ink.name(), ground.name())
                            .arg(reached, 0, 'f', 2)
                            .arg(needed);
    }
    return problems;
}

}  // namespace vorna::render
