/*
 * Makes widgets whose height depends on their width report their geometry again when the root's
 * width changes.
 */
#include "wrapped_heights.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vorna {

WrappedHeights::WrappedHeights(QWidget *root)
    : QObject(root)
    , m_root(root)
{
    root->installEventFilter(this);
}

void WrappedHeights::refresh()
{
    // Waits for the event loop, so the resize in progress is handled first; with this as context
    // the call is dropped once this object is gone.
    QTimer::singleShot(0, this, [this] {
        if (!m_root)
            return;
        for (QWidget *widget : m_root->findChildren<QWidget *>()) {
            if (widget->hasHeightForWidth())
                widget->updateGeometry();
        }
    });
}

bool WrappedHeights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Resize && m_root->width() != m_width) {
        m_width = m_root->width();
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorna
