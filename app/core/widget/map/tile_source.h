#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace vorna {

template <typename T> class SharedResult;

// Where a map's tiles come from: a URL template with {z}, {x} and {y}, and its attribution.
struct TileSource
{
    QString urlTemplate;
    QString attribution;
    // Tiles of a Google Map Tiles session, which can expire; the fallback never does.
    bool google = false;

    QUrl urlFor(int zoom, int x, int y) const;
    bool operator==(const TileSource &) const = default;

    // The OpenStreetMap standard tile server; an empty template when no host is set.
    static TileSource openStreetMap();
};

// The process's one tile source: a Google Map Tiles session made once on first use and
// shared by every map, or OpenStreetMap when none can be had. Log lines never carry the
// API key. A session that starts refusing tiles after serving some (it expired) is
// made once more; one that refuses from the start gives way to OpenStreetMap.
class TileSourceResolver final : public QObject
{
    Q_OBJECT

public:
    static TileSourceResolver &instance();

    // The resolved source; the first call sends the session request, later ones share it.
    QCoro::Task<TileSource> resolve();
    std::optional<TileSource> current() const { return m_current; }

    // What tiles of source came back with: a refusal (4xx) of the current Google source
    // renews or replaces it.
    void noteTileLoaded(const TileSource &source);
    void noteTileRefused(const TileSource &source);

    // Forgets the resolution, so that a test starts from a process that made none.
    void resetForTests();

Q_SIGNALS:
    // A later resolution replaced the source that maps draw.
    void sourceReplaced();

private:
    TileSourceResolver() = default;

    void start();
    QCoro::Task<void> settle(std::shared_ptr<SharedResult<TileSource>> result, quint64 generation);

    std::shared_ptr<SharedResult<TileSource>> m_result;
    std::optional<TileSource> m_current;
    quint64 m_generation = 0;
    bool m_currentServedTiles = false;
    bool m_renewing = false;
};

}  // namespace vorna
