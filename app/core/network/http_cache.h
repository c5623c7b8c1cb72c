#pragma once

#include "http_cache_store.h"
#include "http_pipeline.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace vorna {

// The same for every request of the main client; the never-cached marker switches a
// request to noCache (neither read from the store nor written to it).
struct HttpCacheOptions
{
    enum class Policy { standard, noCache };
    Policy policy = Policy::standard;
    // A stored answer, fresh or not, stands in when no answer arrives. Error statuses
    // never fall back to the store.
    bool storedOnNetworkFailure = true;
};

// The HTTP disk cache behind the main client: HTTP freshness and validators, one entry
// per user and URL, never the account, order and authentication paths. Emptied whenever
// the session ends locally.
class HttpCache final
{
public:
    // The platform's cache folder (none when it gave none); set by start-up, which also
    // empties the store slot so that the next store is built for this folder.
    static const std::optional<QString> &cacheDirectoryPath();
    static void setCacheDirectoryPath(std::optional<QString> path);

    // The never-cached marker, then the cache.
    static HttpPipeline::Interceptors interceptors();
    static HttpCacheOptions options();
    // Made on first use with storeFor(cacheDirectoryPath()).
    static std::shared_ptr<HttpCacheStore> store();
    // The most the store keeps, in bytes (100 MB unless set); lowering it drops the least
    // recently used entries at once.
    static qint64 sizeLimit();
    static void setSizeLimit(qint64 bytes);
    // A file store in directory + "/http_cache", or a memory store without a directory,
    // with the size limit.
    static std::shared_ptr<HttpCacheStore> storeFor(const std::optional<QString> &directory);
    static bool isNeverCached(const QString &path);
    // Removes every entry; never fails.
    static QCoro::Task<void> clear();

private:
    static void registerSessionCache();
};

// Lowercase hex SHA-256 of user part ("sub" of the bearer token, or "anonymous"), "|"
// and the full URL.
QString cacheKeyFor(const QUrl &url, const HttpHeaders &headers);
// The claim "sub" of a "Bearer <JWT>" value; none for anything else.
std::optional<QString> userIdFromAuthorization(const QByteArray &value);

}  // namespace vorna
