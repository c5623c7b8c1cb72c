/*
 * Answers whether an owner still exists, by watching either a QObject or a shared token, and gives
 * the matching owner for its reads.
 */
#include "lifetime_guard.h"

namespace vorna {

LifetimeGuard::LifetimeGuard(const QObject *owner)
    : m_kind(Kind::Object)
    , m_object(const_cast<QObject *>(owner))
{}

// The flag is needed because a QPointer is null both when no object was given and after its object
// was destroyed.
LifetimeGuard::LifetimeGuard(std::weak_ptr<const void> token, const QObject *endsWith)
    : m_kind(Kind::Token)
    , m_token(std::move(token))
    , m_endsWith(const_cast<QObject *>(endsWith))
    , m_endsWithSet(endsWith != nullptr)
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

ReadOwner LifetimeGuard::reads() const
{
    switch (m_kind) {
    case Kind::None:
        return ReadOwner(nullptr);
    case Kind::Object:
        return ReadOwner(m_object.data());
    case Kind::Token:
        if (!m_endsWithSet)
            return ReadOwner();
        return ReadOwner(alive() ? m_endsWith.data() : nullptr);
    }
    return ReadOwner();
}

}  // namespace vorna
