#include "lifetime_guard.h"

namespace vorna {

LifetimeGuard::LifetimeGuard(const QObject *owner)
    : m_kind(Kind::Object)
    , m_object(const_cast<QObject *>(owner))
{}

LifetimeGuard::LifetimeGuard(std::weak_ptr<const void> token)
    : m_kind(Kind::Token)
    , m_token(std::move(token))
{}

bool LifetimeGuard::alive() const
{
    switch (m_kind) {
    case Kind::None:
        return false;
    case Kind::Object:
        return !m_object.isNull();
    case Kind::Token:
        return !m_token.expired();
    }
    return false;
}

}  // namespace vorna
