#pragma once

#include "listener_list.h"
#include "subscription.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QObject;
class QWidget;

namespace vorna {

// A type that the root may keep for the whole process, across users: a holder of device
// preferences, a stateless factory, a seam that reads the identity on every call. Such a
// type says so with `static constexpr bool keptAcrossUsers = true;`; every other holder
// belongs to the signed-in user and lives in the session scope.
template <typename T>
concept KeptAcrossUsers = requires
{
    requires T::keptAcrossUsers;
};

// The holders and records of the signed-in user. A holder is made on its first lookup
// (through the provider scope that offers the session, ProviderScope::provideSession) and
// lives until the session ends; end() drops every one of them at once, with the user's
// entries in the persisted-state store, and the next lookup makes a fresh one.
//
// Pages of the ended session may still hold a dropped holder for a moment: the navigator
// deletes them on a later turn of the event loop. The dropped holders are closed at once
// (they publish and store nothing more, and nothing finds them) and destroyed once every
// page that was on the stack at the end is gone. Widgets outside the page stack that show
// a session holder follow listenEnded() and look their holder up again.
class SessionScope final
{
public:
    SessionScope();
    ~SessionScope();
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;

    template <typename T> void provideLazy(std::function<std::unique_ptr<T>()> make)
    {
        static_assert(!KeptAcrossUsers<T>, "a holder kept across users belongs to the root");
        m_factories[std::type_index(typeid(T))] = [make = std::move(make)]() -> Made {
            std::unique_ptr<T> made = make();
            T *value = made.get();
            std::function<void()> close;
            if constexpr (requires(T & holder) { holder.close(); })
                close = [value] { value->close(); };
            return {value,
                    std::shared_ptr<void>(made.release(),
                                          [](void *owned) { delete static_cast<T *>(owned); }),
                    std::move(close)};
        };
    }

    // The holder of type T made in this session, or null.
    template <typename T> T *made() const
    {
        const auto it = m_made.find(std::type_index(typeid(T)));
        return it == m_made.end() ? nullptr : static_cast<T *>(it->second.value);
    }
    // How many holders this session has made, and how many of ended sessions are not
    // destroyed yet.
    int madeCount() const { return int(m_made.size()); }
    int retiredCount() const;
    // The types the session makes on lookup.
    std::vector<std::type_index> providedTypes() const;

    // The persisted-state entries that stay when a session ends (the preferences of the
    // device); every other entry belongs to the user.
    void keepStoredKey(const QString &key) { m_keptKeys.insert(key); }
    // A step of every end, after the holders are dropped: a record of the user kept outside
    // the holders (a cache, a log) or a process-wide holder's reset.
    void onEnd(std::function<void()> step) { m_endSteps.push_back(std::move(step)); }
    // The objects that may still use the session's holders when it ends (the pages on the
    // stack); the dropped holders outlive them.
    void setOutgoing(std::function<std::vector<QPointer<QObject>>()> outgoing)
    {
        m_outgoing = std::move(outgoing);
    }

    // Ends the session: every holder made in it is closed and dropped, the user's
    // persisted entries go (written at once), the end steps run, then the listeners hear
    // the new generation.
    void end();
    // Counts the sessions ended so far.
    int generation() const { return m_generation; }
    Subscription listenEnded(std::function<void(const int &generation)> listener)
    {
        return m_ended->add(std::move(listener));
    }

    // The holder of type, made on first lookup; null when the session offers no such type.
    void *find(std::type_index type);

private:
    struct Made
    {
        void *value = nullptr;
        std::shared_ptr<void> owned;
        std::function<void()> close;
    };
    class Retired;

    std::unordered_map<std::type_index, std::function<Made()>> m_factories;
    std::unordered_map<std::type_index, Made> m_made;
    // In the order of their making, so that they go in the reverse order.
    std::vector<std::shared_ptr<void>> m_madeOrder;
    QSet<QString> m_keptKeys;
    std::vector<std::function<void()>> m_endSteps;
    std::function<std::vector<QPointer<QObject>>()> m_outgoing;
    std::vector<QPointer<Retired>> m_retired;
    std::shared_ptr<ListenerList<int>> m_ended = std::make_shared<ListenerList<int>>();
    int m_generation = 0;
    bool m_ending = false;
};

// Ends the session offered above context; nothing when there is none (a page mounted in a
// test without a session).
void endSession(const QWidget *context);

}  // namespace vorna
