/*
 * Funnels mouse releases, keys and the accessibility press into tap(), which runs the callback
 * only while isTapEnabled() holds. An empty callback counts as disabled, so it is not invoked.
 */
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

void KitPressable::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt keeps sending the release to the widget that was pressed, so dragging off before letting
    // go cancels the tap.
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

}  // namespace vorna
