/*
 * Ties a listener's registration to the life of a move-only object. The registry is held weakly
 * beside an id, so cancel() reaches it only while it exists. bindTo() moves the registration into
 * a child of a QObject, whose deletion of its children then ends it.
 */
#include "subscription.h"

#include <QObject>

#include <utility>

namespace vorna {

namespace {

// A child of the context that owns a subscription: the registration ends with it.
class SubscriptionOwner final : public QObject
{
public:
    SubscriptionOwner(QObject *context, Subscription subscription)
        : QObject(context)
        , m_subscription(std::move(subscription))
    {}

private:
    Subscription m_subscription;
};

}  // namespace

Subscription::Subscription(std::weak_ptr<detail::ListenerRegistry> registry, quint64 id)
    : m_registry(std::move(registry))
    , m_id(id)
{}

Subscription::Subscription(Subscription &&other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_id(std::exchange(other.m_id, 0))
{}

Subscription &Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        // The registration held so far ends before the other replaces it; without the check above,
        // self-assignment would cancel it.
        cancel();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    if (const auto registry = m_registry.lock())
        registry->unsubscribe(m_id);
    // With both fields reset, a second cancel() does nothing.
    m_registry.reset();
    m_id = 0;
}

bool Subscription::isActive() const
{
    const auto registry = m_registry.lock();
    return registry && registry->contains(m_id);
}

void Subscription::bindTo(QObject *context) &&
{
    if (context)
        new SubscriptionOwner(context, std::move(*this));
    else
        cancel();
}

}  // namespace vorna
