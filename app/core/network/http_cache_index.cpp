/*
 * Tracks each entry twice: by key with its size and tick, and by tick in a sorted map, whose start
 * is therefore the least recently used. Each put takes a higher tick, and touch is a put with the
 * size already known. Picking victims changes nothing; the caller erases them.
 */
#include "http_cache_index.h"

namespace vorna {

HttpCacheIndex::HttpCacheIndex(qint64 limit)
    : m_limit(limit)
{}

void HttpCacheIndex::put(const QString &key, qint64 size)
{
    erase(key);
    const quint64 tick = ++m_tick;
    m_entries.insert(key, {size, tick});
    m_byUse.emplace(tick, key);
    m_total += size;
}

void HttpCacheIndex::touch(const QString &key)
{
    const auto found = m_entries.constFind(key);
    if (found != m_entries.cend())
        put(key, found->size);
}

void HttpCacheIndex::erase(const QString &key)
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return;
    m_total -= found->size;
    m_byUse.erase(found->tick);
    m_entries.erase(found);
}

void HttpCacheIndex::clear()
{
    m_entries.clear();
    m_byUse.clear();
    m_total = 0;
}

QStringList HttpCacheIndex::victimsFor(const QString &key, qint64 size) const
{
    QStringList victims;
    if (size > m_limit)
        return victims;
    const auto own = m_entries.constFind(key);
    // Replacing a 30-byte entry with 50 bytes at a total of 90 gives 110, so under a limit of 100
    // others go until at most 100 remains.
    qint64 kept = m_total - (own == m_entries.cend() ? 0 : own->size) + size;
    for (auto it = m_byUse.cbegin(); it != m_byUse.cend() && kept > m_limit; ++it) {
        if (it->second == key)
            continue;
        victims.append(it->second);
        kept -= m_entries.value(it->second).size;
    }
    return victims;
}

}  // namespace vorna
