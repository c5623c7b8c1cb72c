#pragma once

#include "http_message.h"

#include <memory>
#include <optional>

namespace vorna {

// One stored answer with what freshness needs: when it was asked for and when it came.
struct CachedResponse
{
    QString url;
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    qint64 requestMs = 0;
    qint64 responseMs = 0;
    // The request headers named by the answer's Vary, as they were sent.
    QList<HttpHeader> varyValues;
};

// Where the HTTP disk cache keeps its entries, by key, within a size limit: storing past
// the limit drops the least recently used entries, and an entry larger than the limit is
// not kept.
class HttpCacheStore
{
public:
    static constexpr qint64 kDefaultSizeLimit = 100LL * 1024 * 1024;

    virtual ~HttpCacheStore() = default;
    // The entry with its body, both from the one stored copy: a lookup while another
    // process replaces the entry sees the old entry or the new one whole.
    virtual std::optional<CachedResponse> lookup(const QString &key) = 0;
    // Counts as a use of the entry: its answer was served.
    virtual void touch(const QString &key) = 0;
    virtual void set(const QString &key, const CachedResponse &entry) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;
    // Drops the least recently used entries until the rest fit.
    virtual void setSizeLimit(qint64 bytes) = 0;
};

// One file per entry in folder, each replaced whole or not at all and read in one open; an
// entry file that cannot be read is removed and counts as absent. The size limit counts the
// files' bytes.
std::shared_ptr<HttpCacheStore>
makeFileCacheStore(QString folder, qint64 sizeLimit = HttpCacheStore::kDefaultSizeLimit);
// Entries in memory, gone with the process.
std::shared_ptr<HttpCacheStore>
makeMemoryCacheStore(qint64 sizeLimit = HttpCacheStore::kDefaultSizeLimit);

}  // namespace vorna
