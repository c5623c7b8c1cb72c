#pragma once

#include "read_owner.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QString>

#include <memory>

namespace vorna {

class HttpInterceptor;
class MultipartForm;

// The client of the platform's current REST API: a cheap copyable handle over the
// process's shared state (the main client, the token-refresh client, the memory GET cache,
// the in-flight GETs and the token refresh). A request in flight keeps what it needs and
// never refers to the handle that started it, so a handle may go away at any time.
// Failures are thrown as ApiException.
class ApiServiceV2 final
{
public:
    ApiServiceV2();

    QCoro::Task<nlohmann::ordered_json> get(QString path, bool forceRefresh = false) const;
    // query: a map, sent as the query string.
    QCoro::Task<nlohmann::ordered_json> get(QString path, nlohmann::ordered_json query,
                                            bool forceRefresh = false) const;
    // The same read as get, without a copy of the body: the one the memory cache and the
    // other readers of the answer hold, for a caller that only reads it (a long list).
    QCoro::Task<std::shared_ptr<const nlohmann::ordered_json>>
    getShared(QString path, bool forceRefresh = false) const;
    QCoro::Task<nlohmann::ordered_json> post(QString path) const;
    QCoro::Task<nlohmann::ordered_json> post(QString path, nlohmann::ordered_json data) const;
    QCoro::Task<nlohmann::ordered_json> put(QString path, nlohmann::ordered_json data) const;
    QCoro::Task<nlohmann::ordered_json> patch(QString path, nlohmann::ordered_json data) const;
    // The DELETE method.
    QCoro::Task<nlohmann::ordered_json> del(QString path) const;
    // A POST of a multipart form (a file upload); a write like the others.
    QCoro::Task<nlohmann::ordered_json> postMultipart(QString path, MultipartForm form) const;
    // The same form sent with PUT: it replaces what the path holds.
    QCoro::Task<nlohmann::ordered_json> putMultipart(QString path, MultipartForm form) const;
    // The raw body; no memory cache and no merging.
    QCoro::Task<QByteArray> getBytes(QString path) const;
    QCoro::Task<QByteArray> getBytes(QString path, nlohmann::ordered_json query) const;
    // The raw body of a link the server handed out: a relative one is resolved against the
    // API address. The bearer token goes only to the API's own origin, and a 401 from
    // another origin is its error, not the session's.
    QCoro::Task<QByteArray> getBytesAt(QUrl url) const;

    // A handle whose every get skips the memory cache, as if forceRefresh were set: it
    // still merges with an identical GET in flight and refreshes the entry. What a
    // refresh asks for; other handles keep reading the cache.
    ApiServiceV2 fresh() const;
    // A handle whose reads (get, getBytes) are owner's: a read ends in flight once its
    // owner, and every other owner that joined the same read, is gone, unless a caller of
    // nobody waits for it too; the end comes on a later turn of the event loop, and an ended
    // read is neither joined nor sent again after a renewal of the token. Writes run to
    // their end.
    ApiServiceV2 ownedBy(ReadOwner owner) const;

    static void clearMemoryCache();
    // The next ApiServiceV2 reads the API address again; handles made before keep the
    // client they have. A GET sent from now on no longer joins one the old client has in
    // flight (it may be waiting on another server).
    static void resetSharedClient();
    // The network inspector's recorder, placed after the disk cache in the main client's
    // chain when the client is next built; null for none.
    static void setInspectorRecorder(std::shared_ptr<HttpInterceptor> recorder);

    // The state every handle shares; defined beside the free coroutines that use it.
    struct Shared;

private:
    std::shared_ptr<const Shared> m_shared;
    bool m_fresh = false;
    ReadOwner m_owner;
};

}  // namespace vorna
