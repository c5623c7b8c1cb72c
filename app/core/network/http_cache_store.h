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

// Where the HTTP disk cache keeps its entries, by key.
class HttpCacheStore
{
public:
    virtual ~HttpCacheStore() = default;
    virtual std::optional<CachedResponse> get(const QString &key) = 0;
    virtual void set(const QString &key, const CachedResponse &entry) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;
};

// One file per entry in folder, each written whole or not at all; an entry file that
// cannot be read is removed and counts as absent.
std::shared_ptr<HttpCacheStore> makeFileCacheStore(QString folder);
// Entries in memory, gone with the process.
std::shared_ptr<HttpCacheStore> makeMemoryCacheStore();

}  // namespace vorna
