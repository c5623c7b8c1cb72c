/*
 * Serves decoded tiles from a shared memory cache and starts a request for those it lacks. tile()
 * does not wait: it returns a null image, and finish() later stores the decoded tile and emits
 * tileArrived(), after which the same call finds it. m_pending and m_failed, both keyed by the
 * URL's text, stop a tile from being asked for twice. The outcome of each finished request also
 * tells TileSourceResolver how its source is doing.
 */
#include "tile_fetcher.h"

#include "core/bloc/owner.h"
#include "core/network/http_cache.h"
#include "core/network/network_transport.h"

#include <QCache>
#include <QCoreApplication>
#include <QPointer>

namespace vorna {

namespace {

// Decoded tiles of every map, by URL; cost in KiB.
constexpr qsizetype kTileMemoryBudgetKiB = 96 * 1024;

QCache<QString, QImage> &memoryCache()
{
    static QCache<QString, QImage> cache(kTileMemoryBudgetKiB);
    return cache;
}

TileFetcher::Statistics &statisticsOf()
{
    static TileFetcher::Statistics statistics;
    return statistics;
}

HttpPipeline &tilePipeline()
{
    static auto *pipeline =
        new HttpPipeline(HttpCache::interceptors(), std::make_shared<NetworkTransport>());
    return *pipeline;
}

QByteArray tileUserAgent()
{
    const QByteArray version = QCoreApplication::applicationVersion().toLatin1();
    return version.isEmpty() ? QByteArrayLiteral("Vorna-desktop")
                             : QByteArrayLiteral("Vorna-desktop/") + version;
}

}  // namespace

TileFetcher::TileFetcher(QObject *parent)
    : QObject(parent)
{}

TileFetcher::~TileFetcher()
{
    // The hash is emptied before the deletions, so nothing they set off can find a half-deleted
    // entry in it.
    qDeleteAll(std::exchange(m_pending, {}));
}

TileFetcher::Statistics TileFetcher::statistics()
{
    return statisticsOf();
}

void TileFetcher::clearMemoryCache()
{
    memoryCache().clear();
}

QImage TileFetcher::tile(const TileSource &source, const QUrl &url)
{
    // keepOnly() compares against this same text, so its wanted set must be built with toString()
    // too.
    const QString key = url.toString();
    if (const QImage *decoded = memoryCache().object(key)) {
        ++statisticsOf().memoryHits;
        return *decoded;
    }
    if (m_pending.contains(key) || m_failed.contains(key))
        return {};
    ++statisticsOf().requests;
    auto *canceller = new QObject(this);
    m_pending.insert(key, canceller);
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.url = url;
    request.cancelOn.append(canceller);
    if (!source.google)
        request.headers.set(QByteArrayLiteral("User-Agent"), tileUserAgent());
    // Everything is passed as a parameter, not captured: the coroutine keeps its parameters, while
    // the lambda object is gone once this statement ends. The QPointers show after the wait
    // whether the fetcher or the canceller was deleted meanwhile.
    launch([](QPointer<TileFetcher> fetcher, TileSource source, QString key,
              QPointer<QObject> canceller, HttpRequest request) -> QCoro::Task<void> {
        const HttpResponse response = co_await tilePipeline().send(std::move(request));
        if (fetcher && canceller)
            fetcher->finish(source, key, canceller, response.body, response.status,
                            response.received());
    }(this, source, key, canceller, std::move(request)));
    return {};
}

void TileFetcher::keepOnly(const QSet<QString> &wanted)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_pending.erase(it);
    }
}

void TileFetcher::finish(const TileSource &source, const QString &url, QObject *canceller,
                         const QByteArray &body, int status, bool received)
{
    // A tile can be cancelled and asked for again under the same URL; only the request whose
    // canceller is still registered may settle it.
    if (m_pending.value(url) != canceller)
        return;
    m_pending.remove(url);
    canceller->deleteLater();
    QImage image;
    if (received && status == 200 && image.loadFromData(body)) {
        // Read before the image is moved away. A 512 by 512 tile at 4 bytes a pixel costs 1024, so
        // the budget holds 96 of them.
        const qsizetype costKiB = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        memoryCache().insert(url, new QImage(std::move(image)), costKiB);
        TileSourceResolver::instance().noteTileLoaded(source);
        Q_EMIT tileArrived();
        return;
    }
    // Recorded before the resolver is told, as that may emit sourceReplaced() at once, and a slot
    // calling forgetFailures() must clear this entry too.
    m_failed.insert(url);
    // Only 4xx answers count against the source; a lost connection, a server error or an
    // undecodable body does not.
    if (received && status >= 400 && status < 500)
        TileSourceResolver::instance().noteTileRefused(source);
}

}  // namespace vorna
