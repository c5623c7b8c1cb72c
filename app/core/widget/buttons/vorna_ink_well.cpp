/*
 * Wraps one child in a tap area that paints hover, focus, press and splash ink beneath it. A left
 * press records its origin, starts the splash and, if a long-press action is set, a timer; the
 * release, a move off the well or the loss of all actions ends it through cancelPress(). The timer
 * sets m_longPressed, which tells the release not to tap as well. Keyboard and accessibility
 * presses call onTap directly and bypass this press state.
 */
#include "vorna_ink_well.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"

#include "kit_toggle.h"

#include "core/theme/color_math.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// State-layer strengths over the text colour, as the toolkit's ink uses them.
constexpr qreal kHoverOpacity = 0.08;
constexpr qreal kFocusOpacity = 0.10;
constexpr qreal kPressedOpacity = 0.10;

}  // namespace

VornaInkWell::VornaInkWell(Args args, QWidget *child, QWidget *parent)
    : KitWidget(parent)
{
    // Asks Qt for hover handling, so the widget is repainted as the pointer enters and leaves.
    setAttribute(Qt::WA_Hover);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splashAnimation.setParent(this);
    m_splashAnimation.setDuration(splashMs);
    m_splashAnimation.setEasingCurve(standardEasing());
    m_splashAnimation.setStartValue(0.0);
    m_splashAnimation.setEndValue(1.0);
    connect(&m_splashAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_splash = v.toReal();
        update();
    });
    // The layout must exist before setChild() adds to it.
    setArgs(std::move(args));
    setChild(child);
}

VornaInkWell::~VornaInkWell()
{
    // The timer callback captures this, so a pending one must not outlive the well.
    cancelLongPressTimer();
}

void VornaInkWell::setArgs(Args args)
{
    m_args = std::move(args);
    // Without an action no release could end the press meaningfully, so a press in progress is
    // dropped with its timer and splash.
    if (!hasAction())
        cancelPress();
    applyFocusPolicy();
    setCursor(hasAction() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void VornaInkWell::setChild(QWidget *child)
{
    // Passing the current child again must return here, or the delete below would destroy the
    // widget about to be added. A null child just empties the well.
    if (m_child == child)
        return;
    delete m_child;
    m_child = child;
    if (child) {
        // The ink is drawn under the child; mouse input reaches the well unless the child
        // takes it itself.
        layout()->addWidget(child);
    }
    updateGeometry();
}

QAccessible::Role VornaInkWell::accessibleRole() const
{
    return hasAction() ? QAccessible::Button : QAccessible::Grouping;
}

// Long press is not offered here, in line with accessibleActionEnabled(), which looks at onTap
// alone.
void VornaInkWell::accessiblePress()
{
    if (m_args.onTap)
        m_args.onTap();
}

void VornaInkWell::applyFocusPolicy()
{
    // Keys trigger onTap alone, so a well with just a long press stays out of the tab order.
    setFocusPolicy(m_args.onTap ? Qt::StrongFocus : Qt::NoFocus);
}

QPainterPath VornaInkWell::shape() const
{
    const QRectF box(rect());
    QPainterPath path;
    if (!m_args.cornerRadii) {
        path.addRoundedRect(box, m_args.borderRadius, m_args.borderRadius);
        return path;
    }
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap: in a 200 by
    // 40 box a radius of 30 becomes 20.
    const qreal limit = std::min(box.width(), box.height()) / 2;
    const auto radius = [&](int corner) {
        return std::clamp((*m_args.cornerRadii)[size_t(corner)], 0.0, limit);
    };
    const qreal tl = radius(0);
    const qreal tr = radius(1);
    const qreal br = radius(2);
    const qreal bl = radius(3);
    // Runs clockwise from the left edge below the top-left corner. Qt counts angles
    // counter-clockwise from three o'clock, so a sweep of -90 turns clockwise. A radius of 0
    // leaves a square corner.
    path.moveTo(box.left(), box.top() + tl);
    path.arcTo(QRectF(box.left(), box.top(), 2 * tl, 2 * tl), 180, -90);
    path.lineTo(box.right() - tr, box.top());
    path.arcTo(QRectF(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(box.right(), box.bottom() - br);
    path.arcTo(QRectF(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(box.left() + bl, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.closeSubpath();
    return path;
}

void VornaInkWell::paintEvent(QPaintEvent *)
{
    if (!hasAction())
        return;
    const QColor ink = theme().textPrimary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath clip = shape();
    // Keeps the splash, which grows past the edges, inside the rounded corners.
    painter.setClipPath(clip);
    qreal layer = 0;
    // One layer at a time: pressed wins over focus and focus over hover, so the tints do not add
    // up.
    if (m_pressed)
        layer = kPressedOpacity;
    else if (hasFocus())
        layer = kFocusOpacity;
    else if (m_hovered)
        layer = kHoverOpacity;
    if (layer > 0)
        painter.fillPath(clip, withOpacity(ink, layer));
    if (m_pressed && m_splash > 0) {
        // The splash reaches the farthest corner from where the press began.
        qreal reach = 0;
        // In a 100 by 40 well pressed at (30, 10) the farthest corner is (100, 40), about 76 px
        // away; at half progress the splash radius is 38. At full progress it covers the whole
        // well.
        for (const QPointF corner :
             {QPointF(0, 0), QPointF(width(), 0), QPointF(0, height()), QPointF(width(), height())})
            reach = qMax(reach, std::hypot(corner.x() - m_origin.x(), corner.y() - m_origin.y()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(ink, kPressedOpacity));
        painter.drawEllipse(m_origin, reach * m_splash, reach * m_splash);
    }
    if (showsFocusRing()) {
        // Twice the ring's width, clipped to the shape: the ring follows every corner inside.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme()), 2 * st::focusRing.width));
        painter.drawPath(clip);
    }
}

void VornaInkWell::mousePressEvent(QMouseEvent *event)
{
    if (!hasAction()) {
        // Ignoring the event lets it travel on to the parent, so a well without actions does not
        // block a clickable container.
        event->ignore();
        return;
    }
    // Acts on the press itself, without the timer or any ink.
    if (event->button() == Qt::RightButton) {
        if (m_args.onLongPress)
            m_args.onLongPress();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_longPressed = false;
    m_origin = event->position();
    m_splashAnimation.stop();
    // With reduced motion the splash appears at full size at once.
    if (reducedMotion()) {
        m_splash = 1;
    } else {
        m_splash = 0;
        m_splashAnimation.start();
    }
    // A second press must not leave an earlier timer running beside the new one.
    cancelLongPressTimer();
    if (m_args.onLongPress) {
        m_longPressTimer =
            Clock::current().startTimer(std::chrono::milliseconds(longPressMs), [this] {
                // This timer has fired, so its id is dropped first; a later cancelPress() then has
                // nothing stale to cancel.
                m_longPressTimer.reset();
                if (!m_pressed)
                    return;
                // Set before the callback, so the release that follows does not also count as a
                // tap.
                m_longPressed = true;
                m_args.onLongPress();
            });
    }
    update();
}

void VornaInkWell::mouseMoveEvent(QMouseEvent *event)
{
    // Moving off the well cancels the press, as a finger sliding away does.
    if (m_pressed && !rect().contains(event->position().toPoint()))
        cancelPress();
}

void VornaInkWell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Copied first, as cancelPress() resets the flag.
    const bool longPressed = m_longPressed;
    // Press state is cleared before onTap, so the callback sees a well at rest.
    cancelPress();
    if (!longPressed && m_args.onTap && rect().contains(event->position().toPoint()))
        m_args.onTap();
}

void VornaInkWell::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter) &&
        m_args.onTap) {
        m_args.onTap();
        return;
    }
    KitWidget::keyPressEvent(event);
}

void VornaInkWell::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    KitWidget::enterEvent(event);
}

void VornaInkWell::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    KitWidget::leaveEvent(event);
}

void VornaInkWell::focusInEvent(QFocusEvent *event)
{
    // The tint and the focus ring depend on focus, so gaining it needs a repaint.
    update();
    KitWidget::focusInEvent(event);
}

void VornaInkWell::focusOutEvent(QFocusEvent *event)
{
    update();
    KitWidget::focusOutEvent(event);
}

// Returns the press state to rest and can be called with no press under way. m_hovered stays, so
// the hover tint can show again.
void VornaInkWell::cancelPress()
{
    cancelLongPressTimer();
    m_splashAnimation.stop();
    m_pressed = false;
    m_longPressed = false;
    m_splash = 0;
    update();
}

void VornaInkWell::cancelLongPressTimer()
{
    if (m_longPressTimer)
        Clock::current().cancelTimer(*m_longPressTimer);
    // Emptying the id makes a repeated call harmless.
    m_longPressTimer.reset();
}

}  // namespace vorna
