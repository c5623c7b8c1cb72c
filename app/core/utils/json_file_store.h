#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace vorna {

// A JSON object of entries kept in one file. Changes apply in memory at once and reach
// the file on the next turn of the event loop (or at flush()); the file is replaced
// atomically, so a reader never sees half of a write. A file that cannot be read is set
// aside and the store starts empty.
class JsonFileStore final
{
public:
    explicit JsonFileStore(QString filePath);
    ~JsonFileStore();
    JsonFileStore(const JsonFileStore &) = delete;
    JsonFileStore &operator=(const JsonFileStore &) = delete;

    const QString &filePath() const { return m_filePath; }
    // Changes with every change of the entries, and differs between any two stores of the
    // process: a reader may keep what it derived from the entries while it stays the same.
    quint64 revision() const { return m_revision; }

    bool contains(const QString &key) const;
    // The stored value; null when the key is absent. Valid until the next change.
    const nlohmann::ordered_json *value(const QString &key) const;
    QStringList keys() const;

    void write(const QString &key, const nlohmann::ordered_json &value);
    void remove(const QString &key);
    void removeAll();

    // Writes pending changes now; false when the file could not be written.
    bool flush();
    bool hasPendingChanges() const { return m_dirty; }

private:
    void load();
    void setAside(const QString &reason);
    void changed();

    QString m_filePath;
    std::unique_ptr<nlohmann::ordered_json> m_entries;
    std::unique_ptr<QObject> m_flushContext;
    quint64 m_revision = 0;
    bool m_dirty = false;
    bool m_flushQueued = false;
};

}  // namespace vorna
