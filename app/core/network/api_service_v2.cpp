#include "api_service_v2.h"

#include "answer_body.h"
#include "api_exception.h"
#include "bearer_interceptor.h"
#include "client_info.h"
#include "debug_interceptors.h"
#include "http_cache.h"
#include "http_pipeline.h"
#include "json_text.h"
#include "jwt_claims.h"
#include "multipart_form.h"
#include "network_transport.h"
#include "path_prefix.h"
#include "shared_result.h"

#include "core/session/session_expired_notifier.h"
#include "core/utils/clock.h"
#include "core/utils/secure_storage.h"
#include "core/utils/session_cache.h"
#include "flavors.h"

#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <coroutine>
#include <map>
#include <vector>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace network_detail {

struct Client
{
    QUrl base;
    std::shared_ptr<HttpHandler> http;
};

// A body other than JSON: its content type and bytes.
struct RawBody
{
    QByteArray contentType;
    QByteArray bytes;
};

// Who waits for one read: the owners that are alive and whether a caller of nobody does.
// abortOn is in the request's cancelOn; the read ends when it is destroyed, on the turn of
// the event loop after the last owner went, when nobody joined it meanwhile.
struct ReadWaiters
{
    std::unique_ptr<QObject> abortOn = std::make_unique<QObject>();
    int owners = 0;
    bool kept = false;

    bool ended() const { return !abortOn; }
};

struct Call
{
    QByteArray method;
    QString path;
    std::optional<Json> query;
    std::optional<Json> body;
    std::optional<RawBody> raw;
    // A read's waiters; none for a write, which runs to its end.
    std::shared_ptr<ReadWaiters> waiters = {};
    // A whole address in place of the API's base and path (getBytesAt).
    std::optional<QUrl> url = {};
};

struct Answer
{
    int status = 0;
    QByteArray body;
};

// signedOut: the session ended or changed while the refresh ran; its answer was dropped.
enum class RefreshOutcome { refreshed, unavailable, rejected, signedOut };

}  // namespace network_detail

struct ApiServiceV2::Shared
{
    network_detail::Client main;
    network_detail::Client refresh;
    SecureStorage *store;
};

namespace network_detail {

using SharedClient = std::shared_ptr<const ApiServiceV2::Shared>;

constexpr qint64 kMemoryCacheMs = 300'000;
constexpr qint64 kRefreshMarginMs = 30'000;

struct CacheEntry
{
    qint64 storedMs;
    std::shared_ptr<const Json> body;
};

struct ReadInFlight
{
    std::shared_ptr<SharedResult<std::shared_ptr<const Json>>> result;
    std::shared_ptr<ReadWaiters> waiters;
};

struct ProcessState
{
    SharedClient client;
    std::map<QString, CacheEntry> memoryCache;
    std::map<QString, ReadInFlight> inFlight;
    // Per user: counts the writes that started and ended. A GET joins only a GET of the same
    // epoch, and its answer is stored only when no write started or ended while it ran.
    std::map<QString, quint64> writeEpochs;
    std::shared_ptr<SharedResult<RefreshOutcome>> refresh;
    std::shared_ptr<HttpInterceptor> inspectorRecorder;
};

ProcessState &state()
{
    static ProcessState instance;
    return instance;
}

class MemoryCacheSession final : public SessionCache
{
public:
    QCoro::Task<void> clear() override
    {
        ApiServiceV2::clearMemoryCache();
        co_return;
    }
};

bool excludedFromMemoryCache(const QString &path)
{
    return isUnderPathPrefix(path, {QLatin1String("/auth"), QLatin1String("/orders")});
}

bool keepsMemoryCache(const QString &path)
{
    return path.endsWith(QLatin1String("/impression")) || path.endsWith(QLatin1String("/click"));
}

QByteArray encodedQueryItem(const QString &key, const Json &value)
{
    return QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(jsonText(value));
}

QUrl urlOf(const QUrl &base, const QString &path, const std::optional<Json> &query)
{
    const qsizetype mark = path.indexOf(u'?');
    QUrl url(base.toString() + path.left(mark), QUrl::TolerantMode);
    QByteArray text = mark < 0 ? QByteArray() : path.mid(mark + 1).toUtf8();
    if (query && query->is_object()) {
        for (const auto &[key, value] : query->items()) {
            const QString name = QString::fromStdString(key);
            const auto append = [&](const Json &item) {
                if (!text.isEmpty())
                    text += '&';
                text += encodedQueryItem(name, item);
            };
            if (value.is_array()) {
                for (const Json &item : value)
                    append(item);
            } else {
                append(value);
            }
        }
    }
    if (!text.isEmpty())
        url.setQuery(QString::fromLatin1(text), QUrl::TolerantMode);
    return url;
}

// Interceptors of the shared main client, in the order they see a request.
std::shared_ptr<HttpHandler> mainPipeline(SecureStorage &store, const QUrl &base)
{
    HttpPipeline::Interceptors interceptors;
    interceptors.push_back(std::make_shared<ClientInfoInterceptor>());
    interceptors.push_back(std::make_shared<BearerInterceptor>(store, base));
    for (const auto &cache : HttpCache::interceptors())
        interceptors.push_back(cache);
    if (state().inspectorRecorder)
        interceptors.push_back(state().inspectorRecorder);
    for (const auto &extra : debugExtraInterceptors())
        interceptors.push_back(extra);
    return std::make_shared<HttpPipeline>(std::move(interceptors),
                                          std::make_shared<NetworkTransport>());
}

std::shared_ptr<HttpHandler> refreshPipeline()
{
    return std::make_shared<HttpPipeline>(
        HttpPipeline::Interceptors{std::make_shared<ClientInfoInterceptor>()},
        std::make_shared<NetworkTransport>());
}

// The user part of a cache key: the token's subject, decoded once per token.
QString cacheUser(const QString &token)
{
    static QString lastToken;
    static QString lastUser = QStringLiteral("anonymous");
    if (token != lastToken) {
        QString user = jwtSubject(token);
        lastUser = user.isEmpty() ? QStringLiteral("anonymous") : std::move(user);
        lastToken = token;
    }
    return lastUser;
}

QString sortedQueryText(const Json &query)
{
    std::vector<std::pair<QString, const Json *>> entries;
    if (query.is_object()) {
        for (const auto &[key, value] : query.items())
            entries.emplace_back(QString::fromStdString(key), &value);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    Json sorted = Json::object();
    for (const auto &[key, value] : entries)
        sorted[key.toStdString()] = *value;
    return QString::fromStdString(sorted.dump());
}

// user|path|sorted query, built in one allocation.
QString cacheKey(const QString &accessToken, const QString &path, const std::optional<Json> &query)
{
    const QString user = cacheUser(accessToken);
    const QString queryPart = query ? sortedQueryText(*query) : QString();
    QString key;
    key.reserve(user.size() + path.size() + queryPart.size() + 2);
    key.append(user).append(u'|').append(path).append(u'|').append(queryPart);
    return key;
}

quint64 writeEpoch(const QString &user)
{
    const auto it = state().writeEpochs.find(user);
    return it == state().writeEpochs.end() ? 0 : it->second;
}

QCoro::Task<QString> accessTokenOf(SecureStorage &store)
{
    // Awaits nothing when the token is in memory.
    if (std::optional<QString> remembered = store.rememberedAccessTokenV2())
        co_return *remembered;
    QCoro::Task<QString> read = store.getAccessTokenV2();
    co_return co_await read;
}

// Ends the read unless somebody waits for it again: its request is aborted (or never
// leaves), and the read is neither joined nor sent again. Its callers resume from here, with
// read held by the caller.
void endUnlessWaitedFor(const std::shared_ptr<ReadWaiters> &read)
{
    if (read->owners > 0 || read->kept || read->ended())
        return;
    std::unique_ptr<QObject> abortOn = std::move(read->abortOn);
    abortOn.reset();
}

// The last owner of the read went: the read ends on the next turn of the event loop, so that
// nothing resumes inside an owner's destructor, unless an owner joined it meanwhile.
void ownerLeft(const std::shared_ptr<ReadWaiters> &read)
{
    if (read->owners > 0 || read->kept || read->ended())
        return;
    QTimer::singleShot(0, [weak = std::weak_ptr<ReadWaiters>(read)] {
        if (const std::shared_ptr<ReadWaiters> read = weak.lock())
            endUnlessWaitedFor(read);
    });
}

// owner waits for read from now on.
void joinRead(const std::shared_ptr<ReadWaiters> &read, const ReadOwner &owner)
{
    if (!owner.someone()) {
        read->kept = true;
        return;
    }
    QObject *endsWith = owner.endsWith();
    if (!endsWith)
        return ownerLeft(read);  // gone already
    ++read->owners;
    QObject::connect(endsWith, &QObject::destroyed, read->abortOn.get(),
                     [weak = std::weak_ptr<ReadWaiters>(read)] {
                         if (const std::shared_ptr<ReadWaiters> read = weak.lock()) {
                             --read->owners;
                             ownerLeft(read);
                         }
                     });
}

std::shared_ptr<ReadWaiters> readFor(const ReadOwner &owner)
{
    auto read = std::make_shared<ReadWaiters>();
    joinRead(read, owner);
    return read;
}

ApiException readEnded()
{
    return ApiException(0, QStringLiteral("networkError"),
                        QStringLiteral("Nobody waits for the read any more"));
}

QCoro::Task<Answer> send(Client client, Call call)
{
    // Also a retry after the token was renewed.
    if (call.waiters && call.waiters->ended())
        throw readEnded();
    HttpRequest request;
    if (call.waiters)
        request.cancelOn.append(call.waiters->abortOn.get());
    request.method = call.method;
    request.url = call.url ? *call.url : urlOf(client.base, call.path, call.query);
    request.path = call.path;
    request.headers.set(QByteArrayLiteral("Content-Type"),
                        call.raw ? call.raw->contentType : QByteArrayLiteral("application/json"));
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (call.raw)
        request.body = call.raw->bytes;
    else if (call.body)
        request.body = QByteArray::fromStdString(call.body->dump());
    const HttpResponse response = co_await client.http->send(std::move(request));
    if (!response.received())
        throw ApiException(0, QStringLiteral("networkError"), response.failure);
    co_return Answer{response.status, response.body};
}

ApiException sessionEnded()
{
    return ApiException(401, QStringLiteral("unauthorized"),
                        QStringLiteral("The session ended while it was being renewed"));
}

QCoro::Task<RefreshOutcome> doRefresh(SharedClient client)
{
    SecureStorage &store = *client->store;
    const quint64 generation = store.sessionGeneration();
    const auto changed = [&store, generation] { return store.sessionGeneration() != generation; };
    try {
        const QString refreshToken = co_await store.getRefreshTokenV2();
        if (refreshToken.isEmpty())
            co_return RefreshOutcome::rejected;
        Json body = Json::object();
        body["refreshToken"] = refreshToken.toStdString();
        Call call{"POST", QStringLiteral("/auth/refresh"), std::nullopt, std::move(body),
                  std::nullopt};
        const Answer answer = co_await send(client->refresh, std::move(call));
        if (answer.status == 200) {
            const Json tokens = decodeAnswerBody(answer.body);
            if (!tokens.is_object() || !tokens.contains("accessToken") ||
                !tokens.contains("refreshToken"))
                co_return RefreshOutcome::unavailable;
            const QString access = jsonText(tokens.at("accessToken"));
            const QString refresh = jsonText(tokens.at("refreshToken"));
            if (changed())
                co_return RefreshOutcome::signedOut;
            co_await store.setAccessTokenV2(access);
            if (changed())
                co_return RefreshOutcome::signedOut;
            co_await store.setRefreshTokenV2(refresh);
            co_return RefreshOutcome::refreshed;
        }
        if (answer.status >= 400 && answer.status <= 499 && answer.status != 429)
            co_return RefreshOutcome::rejected;
        co_return RefreshOutcome::unavailable;
    } catch (...) {
        co_return RefreshOutcome::unavailable;
    }
}

// One refresh at a time for the whole process: later callers wait for the running one.
QCoro::Task<RefreshOutcome> tryRefresh(SharedClient client)
{
    auto &process = state();
    if (process.refresh) {
        SharedAwaiter<RefreshOutcome> shared{process.refresh};
        co_return co_await shared;
    }
    const auto pending = std::make_shared<SharedResult<RefreshOutcome>>();
    process.refresh = pending;
    const RefreshOutcome outcome = co_await doRefresh(std::move(client));
    process.refresh.reset();
    pending->complete(outcome);
    co_return outcome;
}

// The access token a request goes out with, renewed first when it expires within the
// margin; nothing when the store cannot be read (the request itself will tell).
QCoro::Task<std::optional<QString>> tokenForRequest(SharedClient client)
{
    SecureStorage &store = *client->store;
    try {
        const QString token = co_await store.getAccessTokenV2();
        const std::optional<qint64> expiresMs = jwtExpiryMs(token);
        if (token.isEmpty() || !expiresMs ||
            *expiresMs > Clock::current().now().toMSecsSinceEpoch() + kRefreshMarginMs)
            co_return token;
    } catch (...) {
        co_return std::nullopt;
    }
    if (co_await tryRefresh(std::move(client)) == RefreshOutcome::signedOut)
        throw sessionEnded();
    co_return co_await store.getAccessTokenV2();
}

QCoro::Task<Answer> handle(SharedClient client, Call call, bool isRetry)
{
    // The bearer interceptor reads the same stored token as the request leaves.
    std::optional<QString> sentWith;
    if (!isRetry)
        sentWith = co_await tokenForRequest(client);
    const Answer answer = co_await send(client->main, call);
    const bool ownOrigin = !call.url || sameOrigin(*call.url, client->main.base);
    if (answer.status == 401 && ownOrigin) {
        if (!isRetry) {
            // A refresh that finished while this request was out already renewed the
            // token: try again with it instead of refreshing a second time.
            const QString current = co_await client->store->getAccessTokenV2();
            if (sentWith && !current.isEmpty() && current != *sentWith)
                co_return co_await handle(std::move(client), std::move(call), true);
            const RefreshOutcome outcome = co_await tryRefresh(client);
            if (outcome == RefreshOutcome::refreshed)
                co_return co_await handle(std::move(client), std::move(call), true);
            if (outcome == RefreshOutcome::signedOut)
                throw sessionEnded();
            if (outcome == RefreshOutcome::unavailable)
                throw ApiException(0, QStringLiteral("networkError"),
                                   QStringLiteral("Could not refresh the session"));
            const QString access = co_await client->store->getAccessTokenV2();
            const QString refresh = co_await client->store->getRefreshTokenV2();
            if (!access.isEmpty() || !refresh.isEmpty())
                sessionExpiredNotifier().notify();
        } else {
            sessionExpiredNotifier().notify();
        }
    }
    if (answer.status >= 200 && answer.status <= 299)
        co_return answer;
    throw ApiException::fromResponseData(answer.status, decodeAnswerBody(answer.body));
}

QCoro::Task<std::shared_ptr<const Json>> getCached(SharedClient client, QString path,
                                                   std::optional<Json> query, bool skipCache,
                                                   ReadOwner owner)
{
    const SecureStorage &store = *client->store;
    const quint64 generation = store.sessionGeneration();
    const QString accessToken = co_await accessTokenOf(*client->store);
    const QString user = cacheUser(accessToken);
    const QString key = cacheKey(accessToken, path, query);
    const quint64 epoch = writeEpoch(user);
    const QString joinKey = key + u'|' + QString::number(epoch);
    const bool excluded = excludedFromMemoryCache(path);
    auto &process = state();
    if (!excluded && !skipCache) {
        const auto hit = process.memoryCache.find(key);
        if (hit != process.memoryCache.end() &&
            Clock::current().now().toMSecsSinceEpoch() - hit->second.storedMs < kMemoryCacheMs)
            // A copy of the pointer: the task's co_return moves from a named value.
            co_return std::shared_ptr<const Json>(hit->second.body);
    }
    // An ended read is not joined: this one starts anew.
    if (const auto running = process.inFlight.find(joinKey);
        running != process.inFlight.end() && !running->second.waiters->ended()) {
        joinRead(running->second.waiters, owner);
        SharedAwaiter<std::shared_ptr<const Json>> shared{running->second.result};
        co_return co_await shared;
    }

    const auto pending = std::make_shared<SharedResult<std::shared_ptr<const Json>>>();
    const std::shared_ptr<ReadWaiters> waiters = readFor(owner);
    process.inFlight[joinKey] = ReadInFlight{pending, waiters};
    std::exception_ptr error;
    Json body;
    try {
        Call call{"GET", path, std::move(query), std::nullopt, std::nullopt, waiters};
        const Answer answer = co_await handle(std::move(client), std::move(call), false);
        body = decodeAnswerBody(answer.body);
    } catch (...) {
        error = std::current_exception();
    }
    if (const auto it = process.inFlight.find(joinKey);
        it != process.inFlight.end() && it->second.result == pending)
        process.inFlight.erase(it);
    if (error) {
        pending->fail(error);
        std::rethrow_exception(error);
    }
    // An answer that arrives after the session ended belongs to nobody's cache, nor one
    // that may predate a write of its user.
    auto shared = std::make_shared<const Json>(std::move(body));
    if (!excluded && store.sessionGeneration() == generation && writeEpoch(user) == epoch)
        process.memoryCache[key] = CacheEntry{Clock::current().now().toMSecsSinceEpoch(), shared};
    pending->complete(shared);
    co_return shared;
}

// The caller's own copy of a body that the cache and other readers share.
QCoro::Task<Json> copyOf(QCoro::Task<std::shared_ptr<const Json>> read)
{
    co_return *co_await std::move(read);
}

QCoro::Task<Json> write(SharedClient client, QByteArray method, QString path,
                        std::optional<Json> data, std::optional<RawBody> raw = std::nullopt)
{
    if (keepsMemoryCache(path)) {
        Call call{method, path, std::nullopt, std::move(data), std::move(raw)};
        const Answer answer = co_await handle(std::move(client), std::move(call), false);
        co_return decodeAnswerBody(answer.body);
    }
    const QString user = cacheUser(co_await accessTokenOf(*client->store));
    // Whatever the write ends in, what was read before it may be out of date: the epoch
    // moves when it leaves and when it ends, and the memory cache empties when it ends,
    // unless it was refused.
    ++state().writeEpochs[user];
    std::optional<ApiException> refused;
    std::exception_ptr error;
    Answer answer;
    try {
        Call call{method, path, std::nullopt, std::move(data), std::move(raw)};
        answer = co_await handle(std::move(client), std::move(call), false);
    } catch (const ApiException &e) {
        refused.emplace(e);
    } catch (...) {
        error = std::current_exception();
    }
    ++state().writeEpochs[user];
    // A write refused outright changed nothing.
    if (!refused || refused->outcomeUnknown())
        ApiServiceV2::clearMemoryCache();
    if (refused)
        throw *refused;
    if (error)
        std::rethrow_exception(error);
    co_return decodeAnswerBody(answer.body);
}

QCoro::Task<QByteArray> bytes(SharedClient client, QString path, std::optional<Json> query,
                              ReadOwner owner)
{
    Call call{"GET", path, std::move(query), std::nullopt, std::nullopt, readFor(owner)};
    const Answer answer = co_await handle(std::move(client), std::move(call), false);
    co_return answer.body;
}

QCoro::Task<QByteArray> bytesAt(SharedClient client, QUrl url, ReadOwner owner)
{
    // A relative link reads like every path of the API: after its base.
    if (url.isRelative()) {
        const QString link = url.toString();
        url = QUrl(client->main.base.toString() +
                   (link.startsWith(u'/') ? QString() : QStringLiteral("/")) + link);
    }
    Call call{"GET", url.path(), std::nullopt, std::nullopt, std::nullopt, readFor(owner), url};
    const Answer answer = co_await handle(std::move(client), std::move(call), false);
    co_return answer.body;
}

SharedClient sharedClient()
{
    auto &slot = state().client;
    if (!slot) {
        SecureStorage &store = secureStorage();
        static MemoryCacheSession memoryCacheSession;
        static const bool registered = [&store] {
            store.registerSessionCache(&memoryCacheSession);
            return true;
        }();
        Q_UNUSED(registered);
        QString base = F::baseUrlV2();
        while (base.endsWith(u'/'))
            base.chop(1);
        const QUrl url(base);
        slot = std::make_shared<const ApiServiceV2::Shared>(ApiServiceV2::Shared{
            Client{url, mainPipeline(store, url)}, Client{url, refreshPipeline()}, &store});
    }
    return slot;
}

}  // namespace network_detail

using namespace network_detail;

// Every call below hands the shared state to a free coroutine by value: the handle is
// not read once the call has started.

ApiServiceV2::ApiServiceV2()
    : m_shared(sharedClient())
{}

ApiServiceV2 ApiServiceV2::fresh() const
{
    ApiServiceV2 copy = *this;
    copy.m_fresh = true;
    return copy;
}

ApiServiceV2 ApiServiceV2::ownedBy(ReadOwner owner) const
{
    ApiServiceV2 copy = *this;
    copy.m_owner = std::move(owner);
    return copy;
}

void ApiServiceV2::clearMemoryCache()
{
    state().memoryCache.clear();
}

void ApiServiceV2::resetSharedClient()
{
    state().client.reset();
    state().inFlight.clear();
}

void ApiServiceV2::setInspectorRecorder(std::shared_ptr<HttpInterceptor> recorder)
{
    state().inspectorRecorder = std::move(recorder);
}

QCoro::Task<Json> ApiServiceV2::get(QString path, bool forceRefresh) const
{
    return copyOf(
        getCached(m_shared, std::move(path), std::nullopt, forceRefresh || m_fresh, m_owner));
}

QCoro::Task<Json> ApiServiceV2::get(QString path, Json query, bool forceRefresh) const
{
    return copyOf(getCached(m_shared, std::move(path), std::move(query),
                            forceRefresh || m_fresh, m_owner));
}

QCoro::Task<std::shared_ptr<const Json>> ApiServiceV2::getShared(QString path,
                                                                bool forceRefresh) const
{
    return getCached(m_shared, std::move(path), std::nullopt, forceRefresh || m_fresh, m_owner);
}

QCoro::Task<Json> ApiServiceV2::post(QString path) const
{
    return write(m_shared, "POST", std::move(path), std::nullopt);
}

QCoro::Task<Json> ApiServiceV2::post(QString path, Json data) const
{
    return write(m_shared, "POST", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::put(QString path, Json data) const
{
    return write(m_shared, "PUT", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::patch(QString path, Json data) const
{
    return write(m_shared, "PATCH", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::del(QString path) const
{
    return write(m_shared, "DELETE", std::move(path), std::nullopt);
}

QCoro::Task<Json> ApiServiceV2::postMultipart(QString path, MultipartForm form) const
{
    return write(m_shared, "POST", std::move(path), std::nullopt,
                 network_detail::RawBody{form.contentType(), form.body()});
}

QCoro::Task<Json> ApiServiceV2::putMultipart(QString path, MultipartForm form) const
{
    return write(m_shared, "PUT", std::move(path), std::nullopt,
                 network_detail::RawBody{form.contentType(), form.body()});
}

QCoro::Task<QByteArray> ApiServiceV2::getBytes(QString path) const
{
    return bytes(m_shared, std::move(path), std::nullopt, m_owner);
}

QCoro::Task<QByteArray> ApiServiceV2::getBytes(QString path, Json query) const
{
    return bytes(m_shared, std::move(path), std::move(query), m_owner);
}

QCoro::Task<QByteArray> ApiServiceV2::getBytesAt(QUrl url) const
{
    return bytesAt(m_shared, std::move(url), m_owner);
}

}  // namespace vorna
