/*
 * Filters the events of one top-level window and emits paused, resumed and activeChanged only when
 * the state kept here flips, so repeated events stay silent.
 */
#include "window_lifecycle.h"

#include <QEvent>
#include <QWidget>

namespace vorna {

// The window is looked up once, so context must already sit in the window it should follow.
WindowLifecycle::WindowLifecycle(QWidget *context)
    : QObject(context)
    , m_window(context->window())
{
    m_window->installEventFilter(this);
    // Read without a signal: a window not shown yet starts paused, and showing it unminimised then
    // emits resumed.
    m_paused = !m_window->isVisible() || m_window->isMinimized();
    m_active = m_window->isActiveWindow();
}

bool WindowLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            update();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (const bool active = event->type() == QEvent::WindowActivate; active != m_active) {
                m_active = active;
                Q_EMIT activeChanged(active);
            }
            break;
        default:
            break;
        }
    }
    // The filter only observes; true would keep the event from the window.
    return false;
}

void WindowLifecycle::update()
{
    const bool paused = !m_window->isVisible() || m_window->isMinimized();
    if (paused == m_paused)
        return;
    m_paused = paused;
    Q_EMIT paused ? this->paused() : resumed();
}

}  // namespace vorna
