#include "http_cache.h"

#include "http_date.h"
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
    qint64 sizeLimit = HttpCacheStore::kDefaultSizeLimit;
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

// Delta-seconds; larger values count as 2^31, which is long enough to be forever.
std::optional<qint64> secondsOf(const QByteArray &text)
{
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty() ||
        !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    constexpr qint64 kLongest = qint64(1) << 31;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::min(value, kLongest) : kLongest;
}

std::optional<qint64> httpDateMs(const QByteArray &text)
{
    return parseHttpDateMs(text, nowMs());
}

// The Age of the answer: one non-negative integer. Repeated fields or list members count
// when they all say the same; anything else leaves the answer without a usable Age.
std::optional<qint64> ageValueMs(const HttpHeaders &headers)
{
    std::optional<qint64> age;
    for (const HttpHeader &header : headers.entries()) {
        if (header.name.compare("age", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &member : header.value.split(',')) {
            const std::optional<qint64> seconds = secondsOf(member);
            if (!seconds || (age && *age != *seconds))
                return std::nullopt;
            age = seconds;
        }
    }
    return age.value_or(0) * 1000;
}

// How long the answer is fresh from its own headers; no heuristic freshness. An Expires
// that is no HTTP date means already expired.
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
    const qint64 responseDelay = entry.responseMs - entry.requestMs;
    const qint64 ageValue = ageValueMs(entry.headers).value_or(0);
    const qint64 initialAge = std::max(apparentAge, ageValue + responseDelay);
    return initialAge + std::max<qint64>(0, now - entry.responseMs);
}

bool isFresh(const CachedResponse &entry, qint64 now)
{
    // Without a usable Age the answer's age is unknown: it is not fresh.
    if (directivesOf(entry.headers).contains("no-cache") || !ageValueMs(entry.headers))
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

// A stored answer as served: with its body (none for HEAD) and its current Age.
HttpResponse served(const CachedResponse &entry, bool withBody)
{
    HttpResponse response;
    response.status = entry.status;
    response.headers = entry.headers;
    response.headers.set(QByteArrayLiteral("Age"),
                         QByteArray::number(currentAgeMs(entry, nowMs()) / 1000));
    if (withBody)
        response.body = entry.body;
    return response;
}

// The ETag when it is a strong validator.
std::optional<QByteArray> strongEtag(const HttpHeaders &headers)
{
    const QByteArray etag = headers.value("ETag").trimmed();
    if (etag.isEmpty() || etag.startsWith("W/"))
        return std::nullopt;
    return etag;
}

// A 304 selects the stored answer for update unless it names another strong validator.
bool selectsStored(const HttpHeaders &notModified, const CachedResponse &stored)
{
    const std::optional<QByteArray> strong = strongEtag(notModified);
    return !strong || strongEtag(stored.headers) == strong;
}

// Scheme, host and port alike, a port left out being the scheme's own.
bool sameOrigin(const QUrl &one, const QUrl &other)
{
    const auto portOf = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
    };
    return one.scheme().compare(other.scheme(), Qt::CaseInsensitive) == 0 &&
           one.host().compare(other.host(), Qt::CaseInsensitive) == 0 &&
           portOf(one) == portOf(other);
}

bool isSafe(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "OPTIONS" || method == "TRACE";
}

// A 304 brings newer header fields for the stored answer; those that describe the
// stored body stay as they were.
void mergeHeaders(CachedResponse &entry, const HttpHeaders &fresh)
{
    static const QList<QByteArray> kept = {"content-length", "content-encoding",  "content-range",
                                           "content-md5",    "transfer-encoding", "connection",
                                           "keep-alive"};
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
        // A request for a part of the answer goes on: the store holds whole answers only.
        if (request.method == "GET" && !request.headers.contains("Range"))
            co_return co_await cached(std::move(request), next);
        if (request.method == "HEAD")
            co_return co_await head(std::move(request), next);
        if (isSafe(request.method))
            co_return co_await next.send(std::move(request));
        co_return co_await unsafe(std::move(request), next);
    }

private:
    // The stored answer under key that this request may take as it is: one it selects
    // by Vary, fresh, and not refused by the request's own directives.
    static std::optional<CachedResponse> usable(const std::optional<CachedResponse> &stored,
                                                const HttpHeaders &request)
    {
        const auto asked = directivesOf(request);
        const bool mayUseStored =
            !asked.contains("no-cache") && !asked.contains("no-store") &&
            request.value("Pragma").trimmed().compare("no-cache", Qt::CaseInsensitive) != 0;
        if (stored && mayUseStored && isFresh(*stored, nowMs()))
            return stored;
        return std::nullopt;
    }

    static std::optional<CachedResponse> selected(HttpCacheStore &store, const QString &key,
                                                  const HttpHeaders &request)
    {
        std::optional<CachedResponse> stored = store.lookup(key);
        if (stored && !varyMatches(*stored, request))
            stored.reset();
        return stored;
    }

    // A write that succeeds makes the stored answers for its URL and for the URLs of its
    // answer's Location and Content-Location outdated, those of the same origin only; a
    // safe method leaves them.
    QCoro::Task<HttpResponse> unsafe(HttpRequest request, HttpHandler &next)
    {
        const QUrl target = request.url;
        const HttpHeaders headers = request.headers;
        const std::shared_ptr<HttpCacheStore> store = HttpCache::store();
        HttpResponse response = co_await next.send(std::move(request));
        if (!response.received() || response.status < 200 || response.status > 399)
            co_return response;
        store->remove(cacheKeyFor(target, headers));
        for (const char *name : {"Location", "Content-Location"}) {
            const QByteArray value = response.headers.value(name).trimmed();
            if (value.isEmpty())
                continue;
            const QUrl named =
                target.resolved(QUrl::fromEncoded(value)).adjusted(QUrl::RemoveFragment);
            if (named.isValid() && sameOrigin(named, target))
                store->remove(cacheKeyFor(named, headers));
        }
        co_return response;
    }

    // A fresh stored GET answers a HEAD with its header fields; otherwise the HEAD goes on
    // and its answer is not stored.
    QCoro::Task<HttpResponse> head(HttpRequest request, HttpHandler &next)
    {
        const QString key = cacheKeyFor(request.url, request.headers);
        const std::shared_ptr<HttpCacheStore> store = HttpCache::store();
        if (const auto stored = usable(selected(*store, key, request.headers), request.headers))
            co_return served(*stored, false);
        co_return co_await next.send(std::move(request));
    }

    QCoro::Task<HttpResponse> cached(HttpRequest request, HttpHandler &next)
    {
        const QString key = cacheKeyFor(request.url, request.headers);
        const std::shared_ptr<HttpCacheStore> store = HttpCache::store();
        std::optional<CachedResponse> stored = selected(*store, key, request.headers);
        if (const auto fresh = usable(stored, request.headers)) {
            store->touch(key);
            co_return served(*fresh, true);
        }
        // Kept to ask again without the validators this cache adds, should the server's
        // 304 not select the stored answer.
        const HttpRequest unconditional = request;
        bool addedValidators = false;
        if (stored) {
            const QByteArray etag = stored->headers.value("ETag");
            const QByteArray lastModified = stored->headers.value("Last-Modified");
            if (!etag.isEmpty() && !request.headers.contains("If-None-Match")) {
                request.headers.set(QByteArrayLiteral("If-None-Match"), etag);
                addedValidators = true;
            }
            if (!lastModified.isEmpty() && !request.headers.contains("If-Modified-Since")) {
                request.headers.set(QByteArrayLiteral("If-Modified-Since"), lastModified);
                addedValidators = true;
            }
        }

        const qint64 requestMs = nowMs();
        const quint64 clears = cacheState().clears;
        HttpResponse response = co_await next.send(std::move(request));
        if (!response.received()) {
            // The entry as it is now: another request may have replaced or dropped it.
            if (stored && m_options.storedOnNetworkFailure && cacheState().clears == clears) {
                if (const auto current = selected(*store, key, unconditional.headers)) {
                    store->touch(key);
                    co_return served(*current, true);
                }
            }
            co_return response;
        }
        if (response.status == 304 && stored) {
            // The entry as it is now: another request may have replaced or dropped it.
            std::optional<CachedResponse> current =
                cacheState().clears == clears ? selected(*store, key, unconditional.headers)
                                              : std::nullopt;
            if (!current || !selectsStored(response.headers, *current)) {
                if (!addedValidators)
                    co_return response;
                const qint64 againMs = nowMs();
                HttpResponse full = co_await next.send(unconditional);
                keep(*store, key, clears, unconditional, full, againMs);
                co_return full;
            }
            mergeHeaders(*current, response.headers);
            current->requestMs = requestMs;
            current->responseMs = nowMs();
            if (directivesOf(current->headers).contains("no-store"))
                store->remove(key);
            else
                store->set(key, *current);
            co_return served(*current, true);
        }
        keep(*store, key, clears, unconditional, response, requestMs);
        co_return response;
    }

    // Stores a full answer when its headers allow it; an answer that arrives after a clear
    // belongs to the ended session and is not kept.
    static void keep(HttpCacheStore &store, const QString &key, quint64 clears,
                     const HttpRequest &request, const HttpResponse &response, qint64 requestMs)
    {
        if (!response.received() || cacheState().clears != clears)
            return;
        if (isStorable(request.headers, response)) {
            CachedResponse entry;
            // For reading the folder only: the query can carry a key, so it is left out.
            entry.url = request.url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo |
                                             QUrl::RemoveFragment);
            entry.status = response.status;
            entry.headers = response.headers;
            entry.body = response.body;
            entry.requestMs = requestMs;
            entry.responseMs = nowMs();
            entry.varyValues = selectedHeaders(varyNames(response.headers), request.headers);
            store.set(key, entry);
        } else if (directivesOf(response.headers).contains("no-store")) {
            store.remove(key);
        }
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

qint64 HttpCache::sizeLimit()
{
    return cacheState().sizeLimit;
}

void HttpCache::setSizeLimit(qint64 bytes)
{
    auto &state = cacheState();
    state.sizeLimit = bytes;
    if (state.store)
        state.store->setSizeLimit(bytes);
}

std::shared_ptr<HttpCacheStore> HttpCache::storeFor(const std::optional<QString> &directory)
{
    const qint64 limit = cacheState().sizeLimit;
    if (!directory || directory->isEmpty())
        return makeMemoryCacheStore(limit);
    return makeFileCacheStore(QDir(*directory).filePath(QStringLiteral("http_cache")), limit);
}

bool HttpCache::isNeverCached(const QString &path)
{
    return isUnderPathPrefix(
        path, {QLatin1String("/me"), QLatin1String("/orders"), QLatin1String("/auth"),
               // Registered AI apps: an answer may carry a client's secret.
               QLatin1String("/admin/oauth-clients")});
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
