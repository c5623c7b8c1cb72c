/*
 * Runs an action when a shared flag is set while the component is visible and enabled; a flag that
 * arrives too early stays set for a later check.
 */
#include "pending_easy_order.h"

#include "core/deep_link/pending_easy_order.h"

#include <QTimer>
#include <QWidget>

namespace vorna {

PendingEasyOrder::PendingEasyOrder(QWidget *component, std::function<void()> action)
    : QObject(component)
    , m_component(component)
    , m_action(std::move(action))
{
    m_subscription = pendingEasyOrder().listen([this](const bool &) { check(); });
    checkAfterFrame();
}

void PendingEasyOrder::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        checkAfterFrame();
}

void PendingEasyOrder::checkAfterFrame()
{
    QTimer::singleShot(0, this, [this] { check(); });
}

void PendingEasyOrder::check()
{
    if (!m_component->isVisible() || !m_enabled || !pendingEasyOrder().value())
        return;
    // Cleared before the action, so a check() reached while it runs finds no request and cannot
    // start a second order.
    pendingEasyOrder().setValue(false);
    m_action();
}

}  // namespace vorna
