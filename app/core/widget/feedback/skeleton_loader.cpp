/*
 * Lays an opaque sheet over its parent and paints rounded placeholder shapes that mirror the
 * target's widgets. setActive shows the sheet and starts a looping animation, whose value
 * m_shimmer shifts one gradient shared by all the shapes. On every paint, bones() walks the
 * target's widget tree through collect, so the shapes follow the current layout. An event filter
 * on the parent keeps the sheet at the parent's size while it is active.
 */
#include "skeleton_loader.h"

#include "core/widget/kit/kit_ink.h"

#include "core/theme/app_theme_data.h"
#include "core/theme/kit_metrics.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace vorna {

namespace {}  // namespace

SkeletonLoader::SkeletonLoader(QWidget *target, QWidget *parent)
    : KitWidget(parent)
    , m_target(target)
{
    hide();
    const SkeletonConfig config = AppThemeData::of(this).skeleton.value_or(SkeletonConfig{});
    // The animation is a member, so it is destroyed before the QObject base and leaves the child
    // list in time; the parent never deletes it a second time.
    m_animation.setParent(this);  // found with the widget's children
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(config.periodMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shimmer = v.toReal();
        update();
    });
    if (parent)
        parent->installEventFilter(this);
}

void SkeletonLoader::setActive(bool active)
{
    m_active = active;
    setVisible(active);
    if (active) {
        // Resizes are ignored while inactive, so the geometry must be caught up here. Raising puts
        // the sheet above siblings added since.
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        raise();
    }
    syncAnimation();
}

void SkeletonLoader::setMotionReduced(bool reduced)
{
    setReducedMotion(reduced);
    syncAnimation();
}

void SkeletonLoader::appearanceChanged()
{
    syncAnimation();
    KitWidget::appearanceChanged();
}

void SkeletonLoader::syncAnimation()
{
    if (m_active && !reducedMotion()) {
        if (m_animation.state() != QAbstractAnimation::Running)
            m_animation.start();
    } else {
        m_animation.stop();
        // Back to the start of the sweep, so reduced motion paints a fixed frame rather than
        // wherever the loop stopped.
        m_shimmer = 0;
    }
}

bool SkeletonLoader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_active)
        setGeometry(parentWidget()->rect());
    return KitWidget::eventFilter(watched, event);
}

void SkeletonLoader::collect(const QWidget *widget, std::vector<Bone> &bones) const
{
    // The loader may itself be a child of the target, and must not become a bone of its own.
    if (!widget->isVisible() || widget == this)
        return;
    // Target and loader need not be ancestors of one another, so both are mapped to their shared
    // window and subtracted: a widget at (50, 120) with the loader at (10, 100) gives (40, 20).
    // Both must sit in the same window.
    const QPoint origin = widget->mapTo(window(), QPoint()) - mapTo(window(), QPoint());
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return;
        // One bone per line of the label's text, as wide as the line.
        const QRect area = label->contentsRect();
        QTextLayout layout(label->text(), label->font());
        layout.beginLayout();
        qreal y = 0;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // Without word wrap the line is made practically endless so that it never breaks; its
            // bone is cut to the label's width below.
            line.setLineWidth(label->wordWrap() ? area.width() : 1e6);
            line.setPosition({0, y});
            y += line.height();
        }
        layout.endLayout();
        // Centres the block of lines vertically: two lines of 16 in an area of 40 start 4 pixels
        // down.
        const qreal top = area.top() + (area.height() - y) / 2;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const qreal width = qMin<qreal>(line.naturalTextWidth(), area.width());
            qreal left = area.left();
            if (label->alignment() & Qt::AlignHCenter)
                left += (area.width() - width) / 2;
            else if (label->alignment() & Qt::AlignRight)
                left += area.width() - width;
            // The bone takes the middle 70 percent of the line, which leaves gaps between lines. A
            // line of 20 gives a bone 14 high, 3 pixels down, with a radius of 7.
            const qreal height = line.height() * 0.7;
            const QRectF rect(origin.x() + left, origin.y() + top + line.y() + line.height() * 0.15,
                              width, height);
            bones.push_back({rect, height / 2});
        }
        return;
    }
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        // Rows as two text bones each; placeholder rows where the list is still empty.
        const QWidget *viewport = view->viewport();
        const QPoint viewOrigin = viewport->mapTo(window(), QPoint()) - mapTo(window(), QPoint());
        std::vector<QRect> rows;
        if (view->model()) {
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QRect rect = view->visualRect(view->model()->index(row, 0));
                // Rows are taken to run downwards, so the first one below the viewport ends the
                // scan and long models stay cheap.
                if (rect.top() > viewport->height())
                    break;
                // The inset below takes 12 pixels from top and bottom, so a row of 24 or less
                // would leave nothing to draw.
                if (rect.bottom() >= 0 && rect.height() > 24)
                    rows.push_back(rect);
            }
        }
        // Also reached when the model has rows but none of them passed the checks above.
        if (rows.empty()) {
            for (int y = 0; y < viewport->height(); y += st::skeleton.placeholderRowHeight)
                rows.emplace_back(0, y, viewport->width(), st::skeleton.placeholderRowHeight);
        }
        for (const QRect &row : rows) {
            // A row of 400 by 60 shrinks to 368 by 36. Each bone is then 12 high, the upper one
            // 220.8 wide and the lower one 128.8, with 12 pixels between them.
            const QRectF r = QRectF(row.translated(viewOrigin)).adjusted(16, 12, -16, -12);
            const qreal line = qMin<qreal>(14, r.height() / 3);
            bones.push_back({QRectF(r.left(), r.top(), r.width() * 0.6, line), line / 2});
            bones.push_back(
                {QRectF(r.left(), r.bottom() - line, r.width() * 0.35, line), line / 2});
        }
        return;
    }
    const QObjectList &children = widget->children();
    bool hasVisibleChild = false;
    for (const QObject *child : children) {
        if (const auto *w = qobject_cast<const QWidget *>(child); w && w->isVisible()) {
            hasVisibleChild = true;
            collect(w, bones);
        }
    }
    // Only a widget with no visible child widgets becomes a box; a container is represented by its
    // contents, and an empty scroll area by nothing.
    if (!hasVisibleChild && !qobject_cast<const QAbstractScrollArea *>(widget) &&
        widget->width() > 0 && widget->height() > 0) {
        bones.push_back({QRectF(QRect(origin, widget->size())), st::skeleton.boxBoneRadius});
    }
}

std::vector<SkeletonLoader::Bone> SkeletonLoader::bones() const
{
    std::vector<Bone> out;
    // The target is held by a QPointer, so once it is deleted the result is simply empty.
    if (m_target)
        collect(m_target, out);
    return out;
}

void SkeletonLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData &theme = AppThemeData::of(this);
    SkeletonConfig config = theme.skeleton.value_or(SkeletonConfig{
        .base = this->theme().skeletonBase, .highlight = this->theme().skeletonHighlight});
    const KitInk::Shimmer shimmer =
        KitInk::skeleton(config.base, config.highlight, theme.pageBackground);
    config.base = shimmer.base;
    config.highlight = shimmer.highlight;
    // Hides the real content underneath; the bones are the only thing drawn on top.
    painter.fillRect(rect(), theme.pageBackground);
    // One gradient across the whole placeholder, slid by the shimmer value.
    const qreal span = width();
    // The sweep limits are fractions of the width. With limits of -1 and 1 and a width of 400, a
    // shimmer of 0.25 shifts the gradient by -200.
    const qreal shift = (config.sweepFrom + (config.sweepTo - config.sweepFrom) * m_shimmer) * span;
    // Maps -1 to 1 onto 0 to the full width, then moves back by half a width: at width 400 and no
    // shift, -1 lands at -200 and 0 at 0.
    const QPointF begin((config.begin.x() + 1) / 2 * span + shift - span / 2,
                        (config.begin.y() + 1) / 2 * height());
    const QPointF end((config.end.x() + 1) / 2 * span + shift - span / 2,
                      (config.end.y() + 1) / 2 * height());
    QLinearGradient gradient(begin, end);
    gradient.setColorAt(config.stops[0], config.base);
    gradient.setColorAt(config.stops[1], config.highlight);
    gradient.setColorAt(config.stops[2], config.base);
    // Beyond its outer stops the gradient continues in the base colour, so bones the highlight has
    // not reached still get painted.
    gradient.setSpread(QGradient::PadSpread);
    // Filling all bones as one path with one gradient makes the highlight cross them as a single
    // band.
    QPainterPath shapes;
    for (const Bone &bone : bones())
        shapes.addRoundedRect(bone.rect, bone.radius, bone.radius);
    painter.fillPath(shapes, gradient);
}

}  // namespace vorna
