#include "http_cache.h"

#include "jwt_claims.h"
#include "path_prefix.h"

#include "core/utils/clock.h"
#include "core/utils/secure_storage.h"
#include "core/utils/session_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>

#include <algorithm>

namespace vorna {

namespace {

const QByteArray kPolicyExtra = QByteArrayLiteral("vorna.httpCachePolicy");

struct CacheState
{
    std::optional<QString> directory;
    std::shared_ptr<HttpCacheStore> store;
    // Counts clears: an answer that arrives after one belongs to the ended session.
    quint64 clears = 0;
};

CacheState &cacheState()
{
    static CacheState instance;
    return instance;
}

qint64 nowMs()
{
    return Clock::current().now().toMSecsSinceEpoch();
}

// Cache-Control directives by lower-case name; a value loses its quotes.
QHash<QByteArray, QByteArray> directivesOf(const HttpHeaders &headers)
{
    QHash<QByteArray, QByteArray> directives;
    for (const HttpHeader &header : headers.entries()) {
        if (header.name.compare("cache-control", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &part : header.value.split(',')) {
            const qsizetype equals = part.indexOf('=');
            const QByteArray name = (equals < 0 ? part : part.left(equals)).trimmed().toLower();
            QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            if (!name.isEmpty() && !directives.contains(name))
                directives.insert(name, value);
        }
    }
    return directives;
}

std::optional<qint64> secondsOf(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// An HTTP date (IMF-fixdate) in milliseconds since the epoch.
std::optional<qint64> httpDateMs(QByteArray text)
{
    text = text.trimmed();
    if (text.endsWith(" GMT"))
        text = text.left(text.size() - 4) + " +0000";
    const QDateTime date = QDateTime::fromString(QString::fromLatin1(text), Qt::RFC2822Date);
    if (!date.isValid())
        return std::nullopt;
    return date.toMSecsSinceEpoch();
}

// How long the answer is fresh from its own headers; no heuristic freshness.
qint64 freshnessLifetimeMs(const CachedResponse &entry)
{
    const auto directives = directivesOf(entry.headers);
    if (directives.contains("max-age"))
        return secondsOf(directives.value("max-age")).value_or(0) * 1000;
    if (!entry.headers.contains("Expires"))
        return 0;
    const auto expires = httpDateMs(entry.headers.value("Expires"));
    if (!expires)
        return 0;
    const qint64 date = httpDateMs(entry.headers.value("Date")).value_or(entry.responseMs);
    return std::max<qint64>(0, *expires - date);
}

qint64 currentAgeMs(const CachedResponse &entry, qint64 now)
{
    const qint64 date = httpDateMs(entry.headers.value("Date")).value_or(entry.responseMs);
    const qint64 apparentAge = std::max<qint64>(0, entry.responseMs - date);
    const qint64 ageValue = secondsOf(entry.headers.value("Age")).value_or(0) * 1000;
    const qint64 responseDelay = entry.responseMs - entry.requestMs;
    const qint64 initialAge = std::max(apparentAge, ageValue + responseDelay);
    return initialAge + (now - entry.responseMs);
}

bool isFresh(const CachedResponse &entry, qint64 now)
{
    if (directivesOf(entry.headers).contains("no-cache"))
        return false;
    return freshnessLifetimeMs(entry) > currentAgeMs(entry, now);
}

QList<QByteArray> varyNames(const HttpHeaders &headers)
{
    QList<QByteArray> names;
    for (const HttpHeader &header : headers.entries()) {
        if (header.name.compare("vary", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &name : header.value.split(',')) {
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed().toLower());
        }
    }
    return names;
}

QList<HttpHeader> selectedHeaders(const QList<QByteArray> &names, const HttpHeaders &request)
{
    QList<HttpHeader> selected;
    for (const QByteArray &name : names)
        selected.append({name, request.value(name)});
    return selected;
}

bool varyMatches(const CachedResponse &entry, const HttpHeaders &request)
{
    return std::all_of(
        entry.varyValues.cbegin(), entry.varyValues.cend(),
        [&](const HttpHeader &header) { return request.value(header.name) == header.value; });
}

bool isStorable(const HttpHeaders &requestHeaders, const HttpResponse &response)
{
    if (response.status != 200 && response.status != 203 && response.status != 204)
        return false;
    if (directivesOf(requestHeaders).contains("no-store") ||
        directivesOf(response.headers).contains("no-store"))
        return false;
    return !varyNames(response.headers).contains("*");
}

HttpResponse responseOf(const CachedResponse &entry)
{
    HttpResponse response;
    response.status = entry.status;
    response.headers = entry.headers;
    response.body = entry.body;
    return response;
}

// A 304 brings newer header fields for the stored answer; those that describe the
// stored body stay as they were.
void updateHeaders(CachedResponse &entry, const HttpHeaders &fresh)
{
    static const QList<QByteArray> kept = {"content-length",    "content-encoding", "content-range",
                                           "transfer-encoding", "connection",       "keep-alive"};
    QList<QByteArray> replaced;
    for (const HttpHeader &header : fresh.entries()) {
        const QByteArray name = header.name.toLower();
        if (!kept.contains(name) && !replaced.contains(name))
            replaced.append(name);
    }
    QList<HttpHeader> merged;
    for (const HttpHeader &header : entry.headers.entries()) {
        if (!replaced.contains(header.name.toLower()))
            merged.append(header);
    }
    for (const HttpHeader &header : fresh.entries()) {
        if (replaced.contains(header.name.toLower()))
            merged.append(header);
    }
    entry.headers = HttpHeaders(std::move(merged));
}

bool isNoCacheRequest(const HttpRequest &request)
{
    return request.extra.value(kPolicyExtra).toInt() ==
           static_cast<int>(HttpCacheOptions::Policy::noCache);
}

class NeverCachedMarker final : public HttpInterceptor
{
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override
    {
        if (HttpCache::isNeverCached(request.path))
            request.extra.insert(kPolicyExtra, static_cast<int>(HttpCacheOptions::Policy::noCache));
        co_return co_await next.send(std::move(request));
    }
};

class CacheInterceptor final : public HttpInterceptor
{
public:
    explicit CacheInterceptor(HttpCacheOptions options)
        : m_options(options)
    {}

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override
    {
        if (m_options.policy == HttpCacheOptions::Policy::noCache || isNoCacheRequest(request))
            co_return co_await next.send(std::move(request));
        if (request.method != "GET")
            co_return co_await unsafe(std::move(request), next);
        co_return co_await cached(std::move(request), next);
    }

private:
    // A write that succeeds makes the stored answer for its URL outdated.
    QCoro::Task<HttpResponse> unsafe(HttpRequest request, HttpHandler &next)
    {
        const QString key = cacheKeyFor(request.url, request.headers);
        const std::shared_ptr<HttpCacheStore> store = HttpCache::store();
        HttpResponse response = co_await next.send(std::move(request));
        if (response.received() && response.status >= 200 && response.status <= 399)
            store->remove(key);
        co_return response;
    }

    QCoro::Task<HttpResponse> cached(HttpRequest request, HttpHandler &next)
    {
        const QString key = cacheKeyFor(request.url, request.headers);
        const std::shared_ptr<HttpCacheStore> store = HttpCache::store();
        std::optional<CachedResponse> stored = store->get(key);
        if (stored && !varyMatches(*stored, request.headers))
            stored.reset();
        const auto asked = directivesOf(request.headers);
        const bool mayUseStored =
            !asked.contains("no-cache") && !asked.contains("no-store") &&
            request.headers.value("Pragma").trimmed().compare("no-cache", Qt::CaseInsensitive) != 0;
        if (stored && mayUseStored && isFresh(*stored, nowMs()))
            co_return responseOf(*stored);
        if (stored) {
            const QByteArray etag = stored->headers.value("ETag");
            const QByteArray lastModified = stored->headers.value("Last-Modified");
            if (!etag.isEmpty() && !request.headers.contains("If-None-Match"))
                request.headers.set(QByteArrayLiteral("If-None-Match"), etag);
            if (!lastModified.isEmpty() && !request.headers.contains("If-Modified-Since"))
                request.headers.set(QByteArrayLiteral("If-Modified-Since"), lastModified);
        }

        const HttpHeaders requestHeaders = request.headers;
        const QString url = request.url.toString();
        const qint64 requestMs = nowMs();
        const quint64 clears = cacheState().clears;
        HttpResponse response = co_await next.send(std::move(request));
        if (!response.received()) {
            if (stored && m_options.storedOnNetworkFailure)
                co_return responseOf(*stored);
            co_return response;
        }
        if (cacheState().clears != clears)
            co_return response.status == 304 && stored ? responseOf(*stored) : response;
        const qint64 responseMs = nowMs();
        if (response.status == 304 && stored) {
            updateHeaders(*stored, response.headers);
            stored->requestMs = requestMs;
            stored->responseMs = responseMs;
            if (directivesOf(stored->headers).contains("no-store"))
                store->remove(key);
            else
                store->set(key, *stored);
            co_return responseOf(*stored);
        }
        if (isStorable(requestHeaders, response)) {
            CachedResponse entry;
            entry.url = url;
            entry.status = response.status;
            entry.headers = response.headers;
            entry.body = response.body;
            entry.requestMs = requestMs;
            entry.responseMs = responseMs;
            entry.varyValues = selectedHeaders(varyNames(response.headers), requestHeaders);
            store->set(key, entry);
        } else if (directivesOf(response.headers).contains("no-store")) {
            store->remove(key);
        }
        co_return response;
    }

    HttpCacheOptions m_options;
};

class DiskCacheSession final : public SessionCache
{
public:
    QCoro::Task<void> clear() override { co_await HttpCache::clear(); }
};

}  // namespace

const std::optional<QString> &HttpCache::cacheDirectoryPath()
{
    return cacheState().directory;
}

void HttpCache::setCacheDirectoryPath(std::optional<QString> path)
{
    registerSessionCache();
    auto &state = cacheState();
    state.directory = std::move(path);
    state.store.reset();
}

HttpPipeline::Interceptors HttpCache::interceptors()
{
    registerSessionCache();
    return {std::make_shared<NeverCachedMarker>(), std::make_shared<CacheInterceptor>(options())};
}

HttpCacheOptions HttpCache::options()
{
    return HttpCacheOptions{};
}

std::shared_ptr<HttpCacheStore> HttpCache::store()
{
    auto &state = cacheState();
    if (!state.store)
        state.store = storeFor(state.directory);
    return state.store;
}

std::shared_ptr<HttpCacheStore> HttpCache::storeFor(const std::optional<QString> &directory)
{
    if (!directory || directory->isEmpty())
        return makeMemoryCacheStore();
    return makeFileCacheStore(QDir(*directory).filePath(QStringLiteral("http_cache")));
}

bool HttpCache::isNeverCached(const QString &path)
{
    return isUnderPathPrefix(
        path, {QLatin1String("/me"), QLatin1String("/orders"), QLatin1String("/auth")});
}

QCoro::Task<void> HttpCache::clear()
{
    ++cacheState().clears;
    try {
        store()->clear();
    } catch (...) {
        // Clearing never fails the caller.
    }
    co_return;
}

void HttpCache::registerSessionCache()
{
    static DiskCacheSession session;
    static const bool registered = [] {
        secureStorage().registerSessionCache(&session);
        return true;
    }();
    Q_UNUSED(registered);
}

std::optional<QString> userIdFromAuthorization(const QByteArray &value)
{
    if (!value.startsWith("Bearer "))
        return std::nullopt;
    const QString subject = jwtSubject(QString::fromUtf8(value.mid(7)));
    if (subject.isEmpty())
        return std::nullopt;
    return subject;
}

QString cacheKeyFor(const QUrl &url, const HttpHeaders &headers)
{
    const QString user = userIdFromAuthorization(headers.value("Authorization"))
                             .value_or(QStringLiteral("anonymous"));
    const QByteArray text = (user + u'|' + url.toString(QUrl::FullyEncoded)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

}  // namespace vorna
