#pragma once

#include <QtGlobal>

#include <memory>

class QObject;

namespace vorna {

namespace detail {

class ListenerRegistry
{
public:
    virtual ~ListenerRegistry() = default;
    virtual void unsubscribe(quint64 id) = 0;
    virtual bool contains(quint64 id) const = 0;
};

}  // namespace detail

// A listener's registration with a holder or an observable value; destroying it (or
// cancel()) ends the registration. Safe to outlive what it listens to.
class [[nodiscard]] Subscription final
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerRegistry> registry, quint64 id);
    Subscription(Subscription &&other) noexcept;
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription();

    void cancel();
    bool isActive() const;

    // Keeps the registration for as long as context lives.
    void bindTo(QObject *context) &&;

private:
    std::weak_ptr<detail::ListenerRegistry> m_registry;
    quint64 m_id = 0;
};

}  // namespace vorna
