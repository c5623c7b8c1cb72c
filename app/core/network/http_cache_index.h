#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

namespace vorna {

// The sizes of a cache store's entries and the order they were last used in, so that the
// store keeps under its size limit by dropping the least recently used.
class HttpCacheIndex final
{
public:
    explicit HttpCacheIndex(qint64 limit);

    qint64 limit() const { return m_limit; }
    void setLimit(qint64 limit) { m_limit = limit; }
    qint64 total() const { return m_total; }
    bool contains(const QString &key) const { return m_entries.contains(key); }

    // Records an entry of size bytes under key as the most recently used.
    void put(const QString &key, qint64 size);
    void touch(const QString &key);
    void erase(const QString &key);
    void clear();

    // The entries to drop, least recently used first, so that size bytes under key fit
    // (an empty key and no size: so that what is kept fits); none when size alone exceeds
    // the limit.
    QStringList victimsFor(const QString &key, qint64 size) const;

private:
    struct Use
    {
        qint64 size = 0;
        quint64 tick = 0;
    };

    qint64 m_limit;
    qint64 m_total = 0;
    quint64 m_tick = 0;
    QHash<QString, Use> m_entries;
    std::map<quint64, QString> m_byUse;
};

}  // namespace vorna
