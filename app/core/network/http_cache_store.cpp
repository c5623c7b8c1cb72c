#include "http_cache_store.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <map>

namespace vorna {

namespace {

constexpr quint32 kMagic = 0x56484331;  // "VHC1"
constexpr quint16 kFormat = 1;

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

QByteArray encoded(const CachedResponse &entry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << entry.url << qint32(entry.status);
    writeHeaders(out, entry.headers.entries());
    out << entry.body << entry.requestMs << entry.responseMs;
    writeHeaders(out, entry.varyValues);
    return bytes;
}

std::optional<CachedResponse> decoded(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 format = 0;
    in >> magic >> format;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return std::nullopt;
    CachedResponse entry;
    qint32 status = 0;
    in >> entry.url >> status;
    QList<HttpHeader> headers;
    if (!readHeaders(in, headers))
        return std::nullopt;
    in >> entry.body >> entry.requestMs >> entry.responseMs;
    if (!readHeaders(in, entry.varyValues))
        return std::nullopt;
    if (in.status() != QDataStream::Ok || !in.atEnd() || status < 100 || status > 599)
        return std::nullopt;
    entry.status = status;
    entry.headers = HttpHeaders(std::move(headers));
    return entry;
}

class FileCacheStore final : public HttpCacheStore
{
public:
    explicit FileCacheStore(QString folder)
        : m_folder(std::move(folder))
    {}

    std::optional<CachedResponse> get(const QString &key) override
    {
        QFile file(pathOf(key));
        if (!file.exists())
            return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        file.close();
        std::optional<CachedResponse> entry = decoded(bytes);
        if (!entry)
            QFile::remove(pathOf(key));
        return entry;
    }

    void set(const QString &key, const CachedResponse &entry) override
    {
        // The cache is best effort: an entry that cannot be written is simply not kept.
        if (!QDir().mkpath(m_folder))
            return;
        QSaveFile file(pathOf(key));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(encoded(entry));
        file.commit();
    }

    void remove(const QString &key) override { QFile::remove(pathOf(key)); }

    void clear() override
    {
        QDir folder(m_folder);
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            folder.remove(name);
    }

private:
    QString pathOf(const QString &key) const { return QDir(m_folder).filePath(key); }

    QString m_folder;
};

class MemoryCacheStore final : public HttpCacheStore
{
public:
    std::optional<CachedResponse> get(const QString &key) override
    {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return std::nullopt;
        return it->second;
    }
    void set(const QString &key, const CachedResponse &entry) override { m_entries[key] = entry; }
    void remove(const QString &key) override { m_entries.erase(key); }
    void clear() override { m_entries.clear(); }

private:
    std::map<QString, CachedResponse> m_entries;
};

}  // namespace

std::shared_ptr<HttpCacheStore> makeFileCacheStore(QString folder)
{
    return std::make_shared<FileCacheStore>(std::move(folder));
}

std::shared_ptr<HttpCacheStore> makeMemoryCacheStore()
{
    return std::make_shared<MemoryCacheStore>();
}

}  // namespace vorna
