#pragma once

#include "lifetime_guard.h"
#include "listener_list.h"
#include "owner.h"
#include "subscription.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

// Holders publish with emit(), the name the whole app uses; Qt's empty macro of that
// name is switched off for all app code (vorna_app_base sets QT_NO_EMIT).
#ifdef emit
#  error "emit is defined: build with QT_NO_EMIT (link vorna_app_base, which sets it)"
#endif

namespace vorna {

// A holder of one immutable state that tells its listeners of every new state.
//
// emit follows SafeEmit: a state is published only while the holder is open, and an
// emit after close() does nothing (its page was left while a request ran). States that
// compare by value are published only when they differ from the current one; states
// without operator== are published every time.
template <typename State> class Cubit
{
public:
    using Listener = std::function<void(const State &)>;

    explicit Cubit(State initial)
        : m_state(std::move(initial))
    {}
    // Listeners still due in a running notification are not called any more.
    virtual ~Cubit() { m_listeners->clear(); }
    Cubit(const Cubit &) = delete;
    Cubit &operator=(const Cubit &) = delete;

    const State &state() const { return m_state; }
    bool isClosed() const { return m_closed; }

    // Stops publishing and lets go of every listener.
    void close()
    {
        m_closed = true;
        m_listeners->clear();
    }

    // Calls listener with every state published from now on, while the subscription lives.
    Subscription listen(Listener listener)
    {
        if (m_closed)
            return {};
        return m_listeners->add(std::move(listener));
    }
    // The same, for as long as context lives.
    void listen(QObject *context, Listener listener)
    {
        listen(std::move(listener)).bindTo(context);
    }

    // For coroutines of the holder: false once the holder is destroyed.
    LifetimeGuard lifetime() const { return m_alive.guard(); }
    // The holder as the owner of its coroutines (owner.h).
    Owner owner() const { return Owner(lifetime()); }

protected:
    void emit(State next)
    {
        if (m_closed)
            return;
        if constexpr (std::equality_comparable<State>) {
            if (next == m_state)
                return;
        }
        m_state = std::move(next);
        // A copy: a listener may destroy the holder.
        const State published = m_state;
        const auto listeners = m_listeners;
        listeners->notify(published);
    }

private:
    State m_state;
    bool m_closed = false;
    std::shared_ptr<ListenerList<State>> m_listeners = std::make_shared<ListenerList<State>>();
    AliveToken m_alive;
};

}  // namespace vorna
