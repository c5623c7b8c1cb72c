/*
 * Holds one value and notifies the registered listeners when setValue() replaces it with an
 * unequal one.
 */
#pragma once

#include "listener_list.h"
#include "subscription.h"

#include <functional>
#include <memory>
#include <utility>

namespace vorna {

// A process-wide observable value: listeners hear of every change.
template <typename T> class ValueNotifier
{
public:
    using Listener = std::function<void(const T &)>;

    explicit ValueNotifier(T initial)
        : m_value(std::move(initial))
    {}
    // A setValue() in progress may share the list, so it is cleared here and not merely released.
    ~ValueNotifier() { m_listeners->clear(); }
    ValueNotifier(const ValueNotifier &) = delete;
    ValueNotifier &operator=(const ValueNotifier &) = delete;

    const T &value() const { return m_value; }

    // Notifies when the value changes.
    void setValue(T value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        // The copies of the value and of the list pointer let a listener call setValue() or
        // destroy the notifier while this round continues with its own value.
        const T published = m_value;
        const auto listeners = m_listeners;
        listeners->notify(published);
    }

    Subscription listen(Listener listener) { return m_listeners->add(std::move(listener)); }
    void listen(QObject *context, Listener listener)
    {
        listen(std::move(listener)).bindTo(context);
    }

private:
    T m_value;
    std::shared_ptr<ListenerList<T>> m_listeners = std::make_shared<ListenerList<T>>();
};

}  // namespace vorna
