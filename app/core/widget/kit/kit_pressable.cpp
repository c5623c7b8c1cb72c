#include "kit_pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorna {

KitPressable::KitPressable(std::function<void()> onTap, QWidget *parent)
    : KitWidget(parent)
    , m_onTap(std::move(onTap))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void KitPressable::setTapEnabled(bool enabled)
{
    m_tapEnabled = enabled;
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void KitPressable::tap()
{
    if (isTapEnabled())
        m_onTap();
}

void KitPressable::paintFocusRing(QPainter &painter, const QRectF &box, qreal radius,
                                  std::optional<QColor> color) const
{
    if (!hasFocus())
        return;
    constexpr qreal kWidth = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color.value_or(theme().textPrimary), kWidth));
    const QRectF ring = box.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2);
    const qreal r = qBound(0.0, radius, qMin(ring.width(), ring.height()) / 2);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

void KitPressable::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void KitPressable::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tap();
        return;
    default:
        KitWidget::keyPressEvent(event);
    }
}

void KitPressable::focusInEvent(QFocusEvent *event)
{
    KitWidget::focusInEvent(event);
    update();
}

void KitPressable::focusOutEvent(QFocusEvent *event)
{
    KitWidget::focusOutEvent(event);
    update();
}

}  // namespace vorna
