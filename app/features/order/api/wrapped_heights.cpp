/*
 * Filters the root's events and, on a new width, text scale or language, has its descendants' size
 * hints asked for again.
 */
#include "wrapped_heights.h"

#include "core/bloc/appearance_change.h"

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
    // The zero timer waits for the event loop; with this as its context, it never fires after this
    // object is gone.
    QTimer::singleShot(0, this, [this] {
        if (!m_root)
            return;
        for (QWidget *widget : m_root->findChildren<QWidget *>())
            widget->updateGeometry();
    });
}

bool WrappedHeights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_root)
        return QObject::eventFilter(watched, event);
    // Height-only resizes are skipped, so height changes caused by a refresh start no new one.
    if (event->type() == QEvent::Resize && m_root->width() != m_width) {
        m_width = m_root->width();
        refresh();
    } else if (event->type() == appearanceChangeEvent() ||
               event->type() == QEvent::LanguageChange) {
        // Another text scale or language: every wrapped height changes.
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorna
