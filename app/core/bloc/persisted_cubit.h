#pragma once

#include "cubit.h"
#include "persisted_state_store.h"

#include "core/utils/json_file_store.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <exception>
#include <optional>

namespace vorna {

// A holder whose state is kept in the persisted-state store under its storage key (its
// class name): restored when it is made, written back on every new state. A stored
// state that cannot be read leaves the initial state; a state whose toJson is null (one
// not worth keeping, such as a load in progress) leaves the stored value as it was.
//
// State provides
//     static std::optional<State> fromJson(const nlohmann::ordered_json &json);
//     nlohmann::ordered_json toJson() const;
// and the holder's constructor is defined where <nlohmann/json.hpp> is included.
template <typename State> class PersistedCubit : public Cubit<State>
{
public:
    const QString &storageKey() const { return m_storageKey; }

protected:
    // Without a store (none opened) the holder keeps its state in memory only.
    PersistedCubit(State initial, QString storageKey,
                   JsonFileStore *store = PersistedStateStore::current())
        : Cubit<State>(restore(std::move(initial), storageKey, store))
        , m_storageKey(std::move(storageKey))
        , m_store(store)
    {
        persist(this->state());
        m_persistence = this->listen([this](const State &state) { persist(state); });
    }

private:
    static State restore(State initial, const QString &key, const JsonFileStore *store)
    {
        const auto *stored = store ? store->value(key) : nullptr;
        if (!stored)
            return initial;
        try {
            if (std::optional<State> state = State::fromJson(*stored))
                return std::move(*state);
        } catch (const std::exception &) {
            // Unreadable: the initial state stays.
        }
        return initial;
    }

    void persist(const State &state)
    {
        if (!m_store)
            return;
        const auto json = state.toJson();
        if (!json.is_null())
            m_store->write(m_storageKey, json);
    }

    QString m_storageKey;
    JsonFileStore *m_store;
    Subscription m_persistence;
};

}  // namespace vorna
