#pragma once

#include "tile_source.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

namespace vorna {

// The tiles of one map: decoded tiles come from a memory cache that every map shares;
// others are asked for through the app's HTTP machinery and disk cache, without app
// headers or bearer token (OpenStreetMap gets an identifying User-Agent). A request for a
// tile that is no longer wanted is cancelled; a tile that fails is not asked for again.
class TileFetcher final : public QObject
{
    Q_OBJECT

public:
    struct Statistics
    {
        // Tiles drawn from memory, and tiles asked of the HTTP machinery.
        qint64 memoryHits = 0;
        qint64 requests = 0;
    };

    explicit TileFetcher(QObject *parent = nullptr);
    ~TileFetcher() override;

    // The decoded tile at url, or a null image while it is not there (then asked for).
    QImage tile(const TileSource &source, const QUrl &url);
    // Cancels the requests in flight for every tile outside wanted.
    void keepOnly(const QSet<QString> &wanted);
    // After a change of source: tiles that failed may be asked for again.
    void forgetFailures() { m_failed.clear(); }
    qsizetype pendingCount() const { return m_pending.size(); }

    static Statistics statistics();
    static void clearMemoryCache();

Q_SIGNALS:
    void tileArrived();

private:
    void finish(const TileSource &source, const QString &url, QObject *canceller,
                const QByteArray &body, int status, bool received);

    // Deleting one cancels its request.
    QHash<QString, QObject *> m_pending;
    QSet<QString> m_failed;
};

}  // namespace vorna
