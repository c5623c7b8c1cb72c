/*
 * Holds a JSON object in memory and mirrors it to a file. Construction loads the file through
 * parseJson. Edits that really alter the object go through changed(), which takes a new revision,
 * marks the store dirty and queues one flush on the event loop. flush() does the writing, and the
 * destructor calls it for whatever is still pending.
 */
#include "json_file_store.h"

#include "clock.h"
#include "json_parse.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <QTimer>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Strings that are not valid UTF-8 are replaced rather than failing the whole file.
std::string textOf(const ordered_json &value)
{
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Revisions count for the whole process, so no two stores ever show the same one.
quint64 nextStoreRevision()
{
    static quint64 last = 0;
    return ++last;
}

}  // namespace

JsonFileStore::JsonFileStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_entries(std::make_unique<ordered_json>(ordered_json::object()))
    , m_flushContext(std::make_unique<QObject>())
    , m_revision(nextStoreRevision())
{
    load();
}

JsonFileStore::~JsonFileStore()
{
    // Catches a change whose queued flush has not run yet; destroying m_flushContext afterwards
    // drops that queued call.
    flush();
}

void JsonFileStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    ordered_json parsed = parseJson(bytes);
    // A zero-length file also ends up here, since empty text parses as discarded.
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAside(parsed.is_discarded() ? QStringLiteral("not valid JSON")
                                       : QStringLiteral("not a JSON object"));
        return;
    }
    *m_entries = std::move(parsed);
}

void JsonFileStore::setAside(const QString &reason)
{
    const QString stamp = QString::number(Clock::current().now().toMSecsSinceEpoch());
    QString target = m_filePath + QStringLiteral(".unreadable-") + stamp;
    // QFile::rename does not overwrite an existing file, so a free name is sought first: the plain
    // stamp, then stamp-1, stamp-2 and so on.
    for (int n = 1; QFile::exists(target); ++n)
        target = m_filePath + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    if (QFile::rename(m_filePath, target)) {
        qWarning("vorna: %s is unreadable (%s); it was moved to %s and the store starts empty",
                 qUtf8Printable(m_filePath), qUtf8Printable(reason), qUtf8Printable(target));
    } else {
        qWarning("vorna: %s is unreadable (%s); the store starts empty and replaces it",
                 qUtf8Printable(m_filePath), qUtf8Printable(reason));
    }
}

bool JsonFileStore::contains(const QString &key) const
{
    return m_entries->contains(key.toStdString());
}

const ordered_json *JsonFileStore::value(const QString &key) const
{
    const auto it = m_entries->find(key.toStdString());
    // Points into the ordered object's contiguous storage, which adding or erasing a key can move.
    return it == m_entries->end() ? nullptr : &*it;
}

QStringList JsonFileStore::keys() const
{
    QStringList keys;
    for (const auto &[key, value] : m_entries->items())
        keys.append(QString::fromStdString(key));
    return keys;
}

void JsonFileStore::write(const QString &key, const ordered_json &value)
{
    const std::string name = key.toStdString();
    // Compared in text form: 1 and 1.0 are equal JSON numbers but not the same value.
    if (const auto it = m_entries->find(name);
        it != m_entries->end() && textOf(*it) == textOf(value))
        return;
    (*m_entries)[name] = value;
    changed();
}

void JsonFileStore::remove(const QString &key)
{
    // Erasing an absent key returns 0, so neither the revision nor the file is touched.
    if (m_entries->erase(key.toStdString()) > 0)
        changed();
}

void JsonFileStore::removeAll()
{
    if (m_entries->empty())
        return;
    *m_entries = ordered_json::object();
    changed();
}

void JsonFileStore::changed()
{
    m_revision = nextStoreRevision();
    m_dirty = true;
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // Several changes in one turn share this single flush. With m_flushContext as its context, the
    // call is cancelled when the store is destroyed, so the captured this cannot dangle.
    QTimer::singleShot(0, m_flushContext.get(), [this] {
        m_flushQueued = false;
        flush();
    });
}

bool JsonFileStore::flush()
{
    if (!m_dirty)
        return true;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    const std::string text = textOf(*m_entries);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) < 0 ||
        !file.commit()) {
        qWarning("vorna: cannot write %s: %s", qUtf8Printable(m_filePath),
                 qUtf8Printable(file.errorString()));
        // m_dirty stays true, so the next change or a direct flush() tries again with the entries
        // still in memory.
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace vorna
