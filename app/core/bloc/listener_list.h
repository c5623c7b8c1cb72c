#pragma once

#include "subscription.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vorna {

// The listeners of one holder or observable value. A notification reaches the listeners
// registered when it starts, except those removed meanwhile; a listener may remove
// itself or others, add listeners, or destroy the owner of the list.
template <typename T>
class ListenerList final : public detail::ListenerRegistry,
                           public std::enable_shared_from_this<ListenerList<T>>
{
public:
    using Listener = std::function<void(const T &)>;

    Subscription add(Listener listener)
    {
        const quint64 id = m_nextId++;
        m_entries.push_back({id, std::make_shared<Slot>(Slot{std::move(listener)})});
        return Subscription(this->weak_from_this(), id);
    }

    void notify(const T &value)
    {
        const auto keepAlive = this->shared_from_this();
        const std::vector<Entry> listeners = m_entries;
        for (const Entry &entry : listeners) {
            if (entry.slot->active)
                entry.slot->listener(value);
        }
    }

    void unsubscribe(quint64 id) override
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id == id) {
                it->slot->active = false;
                m_entries.erase(it);
                return;
            }
        }
    }

    bool contains(quint64 id) const override
    {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [id](const Entry &entry) { return entry.id == id; });
    }

    void clear()
    {
        for (Entry &entry : m_entries)
            entry.slot->active = false;
        m_entries.clear();
    }

    std::size_t size() const { return m_entries.size(); }

private:
    struct Slot
    {
        Listener listener;
        bool active = true;
    };
    struct Entry
    {
        quint64 id;
        std::shared_ptr<Slot> slot;
    };

    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};

}  // namespace vorna
