/*
 * Keeps cached answers either as files or in memory, with an HttpCacheIndex beside them that
 * counts bytes and picks what to drop. Storing an entry first removes the victims, then saves the
 * entry, and only then records its size. A lookup does not count as a use; touch does. The file
 * store fills its index from the folder once, so code that depends on what is stored has to go
 * through index() before it uses m_index directly.
 */
#include "http_cache_store.h"

#include "http_cache_index.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace vorna {

namespace {

constexpr quint32 kMagic = 0x56484331;  // "VHC1"
// 2: the body follows the rest as raw bytes, so the rest can be read without it.
constexpr quint16 kFormat = 2;
constexpr qsizetype kKeyLength = 64;  // lowercase hex SHA-256

// The count goes first, since readHeaders has no other way to know where the list ends.
void writeHeaders(QDataStream &out, const QList<HttpHeader> &headers)
{
    out << quint32(headers.size());
    for (const HttpHeader &header : headers)
        out << header.name << header.value;
}

bool readHeaders(QDataStream &in, QList<HttpHeader> &headers)
{
    quint32 count = 0;
    in >> count;
    // A header list of a real answer is short; a huge count is a damaged file.
    if (in.status() != QDataStream::Ok || count > 10'000)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        HttpHeader header;
        in >> header.name >> header.value;
        if (in.status() != QDataStream::Ok)
            return false;
        headers.append(std::move(header));
    }
    return true;
}

// Everything but the body, then the body's length.
QByteArray encodedHead(const CachedResponse &entry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned so that strings and byte arrays keep one encoding whichever Qt
    // runs; decodedHead has to set the same one.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << entry.url << qint32(entry.status);
    writeHeaders(out, entry.headers.entries());
    out << entry.requestMs << entry.responseMs;
    writeHeaders(out, entry.varyValues);
    out << qint64(entry.body.size());
    return bytes;
}

// The bytes the entry would take as a file, so that both stores measure it against the limit in
// the same way.
qint64 storedSize(const CachedResponse &entry)
{
    return encodedHead(entry).size() + entry.body.size();
}

// Reads the head of an entry from device, which is left at the start of the body; none
// when it is damaged or its body is not all there.
std::optional<CachedResponse> decodedHead(QIODevice &device)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 format = 0;
    in >> magic >> format;
    // Checked before any other field is read, since another format may lay the rest out
    // differently. A refused file is then removed by lookup.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return std::nullopt;
    CachedResponse entry;
    qint32 status = 0;
    in >> entry.url >> status;
    QList<HttpHeader> headers;
    if (!readHeaders(in, headers))
        return std::nullopt;
    in >> entry.requestMs >> entry.responseMs;
    if (!readHeaders(in, entry.varyValues))
        return std::nullopt;
    qint64 bodySize = -1;
    in >> bodySize;
    // The body has to fill the rest of the device exactly: with a stored length of 500, both 480
    // and 520 remaining bytes mean a damaged entry.
    if (in.status() != QDataStream::Ok || status < 100 || status > 599 || bodySize < 0 ||
        device.size() - device.pos() != bodySize)
        return std::nullopt;
    entry.status = status;
    entry.headers = HttpHeaders(std::move(headers));
    return entry;
}

// Judges a file by its name alone. A damaged file with a well-formed name still enters the index
// and is found out by lookup.
bool isKey(const QString &name)
{
    return name.size() == kKeyLength && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

class FileCacheStore final : public HttpCacheStore
{
public:
    FileCacheStore(QString folder, qint64 sizeLimit)
        : m_folder(std::move(folder))
        , m_index(sizeLimit)
    {}

    std::optional<CachedResponse> lookup(const QString &key) override
    {
        QFile file(pathOf(key));
        if (!index().contains(key) || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        std::optional<CachedResponse> entry = decodedHead(file);
        if (entry) {
            // Taken before the read moves the position, so that a body that comes back short is
            // noticed and the entry dropped.
            const qint64 bodySize = file.size() - file.pos();
            entry->body = file.readAll();
            if (entry->body.size() != bodySize)
                entry.reset();
        }
        if (!entry)
            remove(key);
        return entry;
    }

    void touch(const QString &key) override
    {
        // The file's time keeps the order of use for the next process; a file removed
        // meanwhile is not made again.
        QFile file(pathOf(key));
        if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        m_index.touch(key);
    }

    void set(const QString &key, const CachedResponse &entry) override
    {
        const QByteArray head = encodedHead(entry);
        const qint64 size = head.size() + entry.body.size();
        // The call to index() also makes sure the folder has been scanned before m_index is used
        // below. An oversized answer still removes the older entry under its key, which it was
        // meant to replace.
        if (size > index().limit()) {
            remove(key);
            return;
        }
        // The key itself is never among the victims, so its old file stays in place until the
        // commit replaces it.
        for (const QString &victim : m_index.victimsFor(key, size))
            remove(victim);
        // The cache is best effort: an entry that cannot be written is simply not kept.
        QSaveFile file(pathOf(key));
        // QSaveFile writes to a temporary file and renames it on commit, so a failure at any step
        // leaves no partial entry. The older entry is then removed as well, so that the outdated
        // answer is not served.
        if (!QDir().mkpath(m_folder) || !file.open(QIODevice::WriteOnly) ||
            file.write(head) != head.size() || file.write(entry.body) != entry.body.size() ||
            !file.commit()) {
            remove(key);
            return;
        }
        m_index.put(key, size);
    }

    void remove(const QString &key) override
    {
        QFile::remove(pathOf(key));
        m_index.erase(key);
    }

    void clear() override
    {
        // Lists the folder rather than the index, so files that were never indexed go too. With
        // the folder emptied, the index counts as built and the next use skips the scan.
        QDir folder(m_folder);
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            folder.remove(name);
        m_index.clear();
        m_scanned = true;
    }

    void setSizeLimit(qint64 bytes) override
    {
        index().setLimit(bytes);
        for (const QString &victim : m_index.victimsFor(QString(), 0))
            remove(victim);
    }

private:
    QString pathOf(const QString &key) const { return QDir(m_folder).filePath(key); }

    // Built on first use from the folder, oldest use first; a file that is no entry (a write
    // cut short) is removed.
    HttpCacheIndex &index()
    {
        if (m_scanned)
            return m_index;
        m_scanned = true;
        QDir folder(m_folder);
        QFileInfoList files =
            folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
        // Each put takes a higher tick, so the order of the files becomes the order of use: files
        // last used at 9:00 and 10:00 get ticks 1 and 2, and the 9:00 one is dropped first.
        for (const QFileInfo &file : files) {
            if (isKey(file.fileName()))
                m_index.put(file.fileName(), file.size());
            else
                folder.remove(file.fileName());
        }
        // The folder may hold more than the limit allows, for example when an earlier process ran
        // with a larger one.
        for (const QString &victim : m_index.victimsFor(QString(), 0))
            remove(victim);
        return m_index;
    }

    QString m_folder;
    HttpCacheIndex m_index;
    bool m_scanned = false;
};

// m_entries and m_index hold the same keys, so whatever adds or drops an entry has to change both;
// victims therefore go through remove.
class MemoryCacheStore final : public HttpCacheStore
{
public:
    explicit MemoryCacheStore(qint64 sizeLimit)
        : m_index(sizeLimit)
    {}

    std::optional<CachedResponse> lookup(const QString &key) override
    {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return std::nullopt;
        return it->second;
    }
    void touch(const QString &key) override { m_index.touch(key); }
    void set(const QString &key, const CachedResponse &entry) override
    {
        const qint64 size = storedSize(entry);
        if (size > m_index.limit()) {
            remove(key);
            return;
        }
        for (const QString &victim : m_index.victimsFor(key, size))
            remove(victim);
        m_entries[key] = entry;
        m_index.put(key, size);
    }
    void remove(const QString &key) override
    {
        m_entries.erase(key);
        m_index.erase(key);
    }
    void clear() override
    {
        m_entries.clear();
        m_index.clear();
    }
    void setSizeLimit(qint64 bytes) override
    {
        m_index.setLimit(bytes);
        for (const QString &victim : m_index.victimsFor(QString(), 0))
            remove(victim);
    }

private:
    std::map<QString, CachedResponse> m_entries;
    HttpCacheIndex m_index;
};

}  // namespace

// The folder is not touched here: it is scanned on first use and created when an entry is written.
std::shared_ptr<HttpCacheStore> makeFileCacheStore(QString folder, qint64 sizeLimit)
{
    return std::make_shared<FileCacheStore>(std::move(folder), sizeLimit);
}

std::shared_ptr<HttpCacheStore> makeMemoryCacheStore(qint64 sizeLimit)
{
    return std::make_shared<MemoryCacheStore>(sizeLimit);
}

}  // namespace vorna
