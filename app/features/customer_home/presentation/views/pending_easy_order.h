#pragma once

#include "core/bloc/subscription.h"

#include <QObject>

#include <functional>

class QWidget;

namespace vorna {

// The order card's invisible member that starts one easy order when a reorder link asked
// for it: while the card is shown and enabled (online, with a dealer), a set flag is
// cleared and the action runs once. It looks after the card's first frame, on every change
// of the flag and after the frame in which it turns enabled.
class PendingEasyOrder final : public QObject
{
    Q_OBJECT

public:
    PendingEasyOrder(QWidget *component, std::function<void()> action);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

private:
    void checkAfterFrame();
    void check();

    QWidget *m_component;
    std::function<void()> m_action;
    bool m_enabled = false;
    Subscription m_subscription;
};

}  // namespace vorna
