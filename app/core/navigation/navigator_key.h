#pragma once

#include <QPointer>
#include <QWidget>

namespace vorna {

// The key of a navigator: through it, code without a UI context reaches the navigator
// while it is mounted.
class NavigatorKey final
{
public:
    // The root navigator attaches itself when the root widget mounts it.
    void attach(QWidget *navigator) { m_navigator = navigator; }

    // The navigator's widget, the context of code that has none; null before the
    // navigator is mounted and after it is gone.
    QWidget *currentContext() const { return m_navigator.data(); }
    // The navigator itself as its own type; null when not mounted (or of another type).
    template <typename Navigator> Navigator *currentState() const
    {
        return qobject_cast<Navigator *>(m_navigator.data());
    }

private:
    QPointer<QWidget> m_navigator;
};

// The key of the root navigator, made on first use.
NavigatorKey &appNavigator();

}  // namespace vorna
