#pragma once

#include "core/network/read_owner.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace vorna {

// Taken by a coroutine of a page or holder before its first co_await and checked after
// every co_await: once the owner is gone the coroutine must not touch it.
//
//     const LifetimeGuard guard = lifetime();
//     auto orders = co_await repository.list();
//     if (!guard)
//         co_return;
class LifetimeGuard final
{
public:
    // A guard of nothing: never alive.
    LifetimeGuard() = default;
    // Alive while the object lives (a page or any other QObject).
    explicit LifetimeGuard(const QObject *owner);
    // Alive while the token's owner holds it; endsWith (when given) is destroyed with it.
    explicit LifetimeGuard(std::weak_ptr<const void> token, const QObject *endsWith = nullptr);

    bool alive() const;
    explicit operator bool() const { return alive(); }

    // The owner of the reads started for it: they end once the object, or the token's
    // endsWith, is destroyed; nobody when a token has none.
    ReadOwner reads() const;

private:
    enum class Kind { None, Object, Token };

    Kind m_kind = Kind::None;
    QPointer<QObject> m_object;
    std::weak_ptr<const void> m_token;
    QPointer<QObject> m_endsWith;
    bool m_endsWithSet = false;
};

// The token a holder owns; its guards end when it is destroyed.
class AliveToken final
{
public:
    AliveToken() = default;
    AliveToken(const AliveToken &) = delete;
    AliveToken &operator=(const AliveToken &) = delete;

    LifetimeGuard guard() const
    {
        return LifetimeGuard(std::weak_ptr<const void>(m_token), m_endsWith.get());
    }

private:
    // Destroyed after the token, when every guard is dead: the reads of its owner end then.
    std::unique_ptr<QObject> m_endsWith = std::make_unique<QObject>();
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};

}  // namespace vorna
