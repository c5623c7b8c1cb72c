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
#include "network_transport.h"
#include "path_prefix.h"
#include "shared_result.h"

#include "core/session/session_expired_notifier.h"
#include "core/utils/clock.h"
#include "core/utils/secure_storage.h"
#include "core/utils/session_cache.h"
#include "flavors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <coroutine>
#include <map>
#include <vector>

namespace vorna {

using Json = nlohmann::ordered_json;

struct ApiServiceV2::Call
{
    QByteArray method;
    QString path;
    std::optional<Json> query;
    std::optional<Json> body;
};

struct ApiServiceV2::Answer
{
    int status = 0;
    QByteArray body;
};

namespace network_detail {

constexpr qint64 kMemoryCacheMs = 300'000;
constexpr qint64 kRefreshMarginMs = 30'000;

struct CacheEntry
{
    qint64 storedMs;
    std::shared_ptr<const Json> body;
};

struct ProcessState
{
    std::shared_ptr<const ApiServiceV2::Client> mainClient;
    std::map<QString, CacheEntry> memoryCache;
    std::map<QString, std::shared_ptr<SharedResult<Json>>> inFlight;
    std::shared_ptr<SharedResult<ApiServiceV2::RefreshOutcome>> refresh;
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

}  // namespace network_detail

using namespace network_detail;

ApiServiceV2::ApiServiceV2()
    : m_store(secureStorage())
{
    static MemoryCacheSession memoryCacheSession;
    static const bool registered = [] {
        secureStorage().registerSessionCache(&memoryCacheSession);
        return true;
    }();
    Q_UNUSED(registered);

    auto &slot = state().mainClient;
    if (!slot) {
        QString base = F::baseUrlV2();
        while (base.endsWith(u'/'))
            base.chop(1);
        const QUrl url(base);
        slot = std::make_shared<const Client>(Client{url, mainPipeline(m_store, url)});
    }
    m_main = slot;
    m_refresh = Client{m_main->base, refreshPipeline()};
}

ApiServiceV2::~ApiServiceV2() = default;

void ApiServiceV2::clearMemoryCache()
{
    state().memoryCache.clear();
}

void ApiServiceV2::resetSharedClient()
{
    state().mainClient.reset();
}

void ApiServiceV2::setInspectorRecorder(std::shared_ptr<HttpInterceptor> recorder)
{
    state().inspectorRecorder = std::move(recorder);
}

QCoro::Task<Json> ApiServiceV2::get(QString path, bool forceRefresh)
{
    return getCached(std::move(path), std::nullopt, forceRefresh);
}

QCoro::Task<Json> ApiServiceV2::get(QString path, Json query, bool forceRefresh)
{
    return getCached(std::move(path), std::move(query), forceRefresh);
}

QCoro::Task<Json> ApiServiceV2::post(QString path)
{
    return write("POST", std::move(path), std::nullopt);
}

QCoro::Task<Json> ApiServiceV2::post(QString path, Json data)
{
    return write("POST", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::put(QString path, Json data)
{
    return write("PUT", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::patch(QString path, Json data)
{
    return write("PATCH", std::move(path), std::move(data));
}

QCoro::Task<Json> ApiServiceV2::del(QString path)
{
    return write("DELETE", std::move(path), std::nullopt);
}

QCoro::Task<QByteArray> ApiServiceV2::getBytes(QString path)
{
    return bytes(std::move(path), std::nullopt);
}

QCoro::Task<QByteArray> ApiServiceV2::getBytes(QString path, Json query)
{
    return bytes(std::move(path), std::move(query));
}

QCoro::Task<QString> ApiServiceV2::cacheKey(QString path, std::optional<Json> query)
{
    const QString token = co_await m_store.getAccessTokenV2();
    QString user = jwtSubject(token);
    if (user.isEmpty())
        user = QStringLiteral("anonymous");
    QString queryPart;
    if (query) {
        std::vector<std::pair<QString, const Json *>> entries;
        if (query->is_object()) {
            for (const auto &[key, value] : query->items())
                entries.emplace_back(QString::fromStdString(key), &value);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        Json sorted = Json::object();
        for (const auto &[key, value] : entries)
            sorted[key.toStdString()] = *value;
        queryPart = QString::fromStdString(sorted.dump());
    }
    co_return user + u'|' + path + u'|' + queryPart;
}

QCoro::Task<Json> ApiServiceV2::getCached(QString path, std::optional<Json> query,
                                          bool forceRefresh)
{
    // Read before the first suspension: the force-fresh scope is that of the caller.
    const bool skipCache = forceRefresh || s_forceFreshDepth > 0;
    const QString key = co_await cacheKey(path, query);
    const bool excluded = excludedFromMemoryCache(path);
    auto &process = state();
    if (!excluded && !skipCache) {
        const auto hit = process.memoryCache.find(key);
        if (hit != process.memoryCache.end() &&
            Clock::current().now().toMSecsSinceEpoch() - hit->second.storedMs < kMemoryCacheMs)
            co_return *hit->second.body;
    }
    if (const auto running = process.inFlight.find(key); running != process.inFlight.end()) {
        SharedAwaiter<Json> shared{running->second};
        co_return co_await shared;
    }

    const auto pending = std::make_shared<SharedResult<Json>>();
    process.inFlight[key] = pending;
    std::exception_ptr error;
    Json body;
    try {
        Call call{"GET", path, std::move(query), std::nullopt};
        const Answer answer = co_await handle(std::move(call), false);
        body = decodeAnswerBody(answer.body);
    } catch (...) {
        error = std::current_exception();
    }
    if (const auto it = process.inFlight.find(key);
        it != process.inFlight.end() && it->second == pending)
        process.inFlight.erase(it);
    if (error) {
        pending->fail(error);
        std::rethrow_exception(error);
    }
    if (!excluded)
        process.memoryCache[key] = CacheEntry{Clock::current().now().toMSecsSinceEpoch(),
                                              std::make_shared<const Json>(body)};
    pending->complete(body);
    co_return body;
}

QCoro::Task<Json> ApiServiceV2::write(QByteArray method, QString path, std::optional<Json> data)
{
    Call call{method, path, std::nullopt, std::move(data)};
    const Answer answer = co_await handle(std::move(call), false);
    if (!keepsMemoryCache(path))
        clearMemoryCache();
    co_return decodeAnswerBody(answer.body);
}

QCoro::Task<QByteArray> ApiServiceV2::bytes(QString path, std::optional<Json> query)
{
    Call call{"GET", path, std::move(query), std::nullopt};
    const Answer answer = co_await handle(std::move(call), false);
    co_return answer.body;
}

QCoro::Task<ApiServiceV2::Answer> ApiServiceV2::handle(Call call, bool isRetry)
{
    if (!isRetry)
        co_await refreshIfExpiring();
    const Answer answer = co_await send(*m_main, call);
    if (answer.status == 401) {
        if (!isRetry) {
            const RefreshOutcome outcome = co_await tryRefresh();
            if (outcome == RefreshOutcome::refreshed)
                co_return co_await handle(std::move(call), true);
            if (outcome == RefreshOutcome::unavailable)
                throw ApiException(0, QStringLiteral("networkError"),
                                   QStringLiteral("Could not refresh the session"));
            const QString access = co_await m_store.getAccessTokenV2();
            const QString refresh = co_await m_store.getRefreshTokenV2();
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

QCoro::Task<void> ApiServiceV2::refreshIfExpiring()
{
    const QString token = co_await m_store.getAccessTokenV2();
    if (token.isEmpty())
        co_return;
    const std::optional<qint64> expiresMs = jwtExpiryMs(token);
    if (!expiresMs || *expiresMs > Clock::current().now().toMSecsSinceEpoch() + kRefreshMarginMs)
        co_return;
    co_await tryRefresh();
}

QCoro::Task<ApiServiceV2::RefreshOutcome> ApiServiceV2::tryRefresh()
{
    auto &process = state();
    if (process.refresh) {
        SharedAwaiter<RefreshOutcome> shared{process.refresh};
        co_return co_await shared;
    }
    const auto pending = std::make_shared<SharedResult<RefreshOutcome>>();
    process.refresh = pending;
    const RefreshOutcome outcome = co_await doRefresh();
    process.refresh.reset();
    pending->complete(outcome);
    co_return outcome;
}

QCoro::Task<ApiServiceV2::RefreshOutcome> ApiServiceV2::doRefresh()
{
    try {
        const QString refreshToken = co_await m_store.getRefreshTokenV2();
        if (refreshToken.isEmpty())
            co_return RefreshOutcome::rejected;
        Json body = Json::object();
        body["refreshToken"] = refreshToken.toStdString();
        Call call{"POST", QStringLiteral("/auth/refresh"), std::nullopt, std::move(body)};
        const Answer answer = co_await send(m_refresh, std::move(call));
        if (answer.status == 200) {
            const Json tokens = decodeAnswerBody(answer.body);
            if (!tokens.is_object() || !tokens.contains("accessToken") ||
                !tokens.contains("refreshToken"))
                co_return RefreshOutcome::unavailable;
            const QString access = jsonText(tokens.at("accessToken"));
            const QString refresh = jsonText(tokens.at("refreshToken"));
            co_await m_store.setAccessTokenV2(access);
            co_await m_store.setRefreshTokenV2(refresh);
            co_return RefreshOutcome::refreshed;
        }
        if (answer.status >= 400 && answer.status <= 499 && answer.status != 429)
            co_return RefreshOutcome::rejected;
        co_return RefreshOutcome::unavailable;
    } catch (...) {
        co_return RefreshOutcome::unavailable;
    }
}

QCoro::Task<ApiServiceV2::Answer> ApiServiceV2::send(const Client &client, Call call)
{
    // The client may be replaced while the request runs; the request keeps its own copy.
    const std::shared_ptr<HttpHandler> http = client.http;
    HttpRequest request;
    request.method = call.method;
    request.url = urlOf(client.base, call.path, call.query);
    request.path = call.path;
    request.headers.set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (call.body)
        request.body = QByteArray::fromStdString(call.body->dump());
    const HttpResponse response = co_await http->send(std::move(request));
    if (!response.received())
        throw ApiException(0, QStringLiteral("networkError"), response.failure);
    co_return Answer{response.status, response.body};
}

}  // namespace vorna
