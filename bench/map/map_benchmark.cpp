// The map view's frames with 200 markers over a full 1280 × 720 window of loopback tiles,
// while panning and while zooming, against the 16 ms of one frame at 60 Hz (a sleep of
// that length in the same run); then the share of tiles drawn from cache when a view is
// visited again.
#include "core/config/dot_env.h"
#include "core/network/stack/qt_network_stack.h"
#include "core/widget/map/tile_fetcher.h"
#include "core/widget/map/vorna_map.h"

#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QTest>

#include <cstdio>

namespace {

using vorna::GeoPoint;
using vorna::VornaMap;
using vorna::test::FakePlatformServer;
using vorna::test::ScriptedResponse;

// Keeps a live map widget on tiles from a local server and times its repaints while the camera
// pans or zooms. main starts the server, points the tile configuration at it, creates the map and
// waits until no tile is pending, so the timed loops begin from a loaded view. The benchmark
// functions reach the map through the global stage pointer, which must be set before they run. The
// revisit report comes after the timings and works with differences between running counters.
const GeoPoint kMapCentre(27.7172, 85.324);
constexpr int kMarkerCount = 200;

struct Stage
{
    // Members are destroyed in reverse order, so the map goes before the server it fetches from,
    // also on the early return in main.
    FakePlatformServer server;
    std::unique_ptr<VornaMap> map;
};
Stage *stage = nullptr;

QByteArray tilePng()
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xE4, 0xD8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Repaints before each reading of the pending count, so that the answer belongs to the camera just
// set. Gives up with false after 10 s.
bool waitForTiles()
{
    const auto *fetcher = stage->map->findChild<vorna::TileFetcher *>();
    return QTest::qWaitFor(
        [fetcher] {
            stage->map->repaint();
            return fetcher->pendingCount() == 0;
        },
        10'000);
}

void moveTo(const GeoPoint &point, double zoom)
{
    stage->map->setCamera(stage->map->camera()->movedTo(point, zoom));
}

void panFrame(benchmark::State &state)
{
    moveTo(kMapCentre, 14);
    int step = 0;
    for (auto _ : state) {
        // Integer division flips the sign every 40 frames: steps 0 to 39 go forward and 40 to 79
        // back, so the view strays at most 240 by 120 from its start.
        const double direction = (step++ / 40) % 2 == 0 ? 1.0 : -1.0;
        stage->map->setCamera(stage->map->camera()->pannedBy(QPointF(6, 3) * direction));
        // repaint() paints before it returns; update() would only post a paint for an event loop
        // that does not run here, and the frame would go untimed.
        stage->map->repaint();
    }
}

void zoomFrame(benchmark::State &state)
{
    moveTo(kMapCentre, 14);
    int step = 0;
    for (auto _ : state) {
        // Twenty steps of 0.02 take the zoom from 14 to 14.4 and the next twenty bring it back,
        // about the middle of the 1280 × 720 window.
        const double direction = (step++ / 20) % 2 == 0 ? 1.0 : -1.0;
        stage->map->setCamera(stage->map->camera()->zoomedAbout(
            stage->map->camera()->zoom() + 0.02 * direction, QPointF(640, 360)));
        stage->map->repaint();
    }
}

using vorna::bench::frameBudget;

BENCHMARK(panFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(zoomFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

// Visits a view, a far one, then the first again; prints the share of the revisit's tiles
// that no request had to fetch.
void reportRevisit()
{
    const GeoPoint far(28.2096, 83.9856);
    moveTo(kMapCentre, 13);
    waitForTiles();
    moveTo(far, 13);
    waitForTiles();
    // The counters already hold the timed frames and the two visits above, so the revisit is the
    // difference from this point.
    const auto before = vorna::TileFetcher::statistics();
    const qsizetype requestsBefore = stage->server.requests().size();
    moveTo(kMapCentre, 13);
    waitForTiles();
    const auto after = vorna::TileFetcher::statistics();
    const qint64 hits = after.memoryHits - before.memoryHits;
    const qint64 asked = after.requests - before.requests;
    // With 18 hits and 6 requests the share is 18 / 24 = 0.75; with neither, 0.0 stands in for a
    // division by zero.
    std::printf("revisit: %.2f of tiles from the memory cache, %lld asked of the HTTP "
                "machinery, %lld reached the server\n",
                hits + asked > 0 ? double(hits) / double(hits + asked) : 0.0,
                static_cast<long long>(asked),
                static_cast<long long>(stage->server.requests().size() - requestsBefore));
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable while QApplication is constructed, so it is set first; a platform the
    // caller has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorna::useLinkedNetworkStack();
    Stage s;
    stage = &s;
    const QByteArray png = tilePng();
    s.server.on("POST", "/v1/createSession", ScriptedResponse::json(403, {}));
    s.server.onPathPrefix("GET", "/osm/", [png](const vorna::test::RecordedRequest &) {
        ScriptedResponse response;
        response.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
        response.body = png;
        return response;
    });
    const QByteArray host = s.server.baseUrl().toString().toUtf8();
    vorna::DotEnv::loadFromText("GOOGLE_MAPS_API_KEY=bench\nGOOGLE_MAP_TILES_HOST=" + host +
                                "\nOSM_TILES_HOST=" + host + "/osm\n");
    QList<vorna::MapMarker> markers;
    QHash<QString, QWidget *> badges;
    for (int i = 0; i < kMarkerCount; ++i) {
        const QString id = QStringLiteral("m%1").arg(i);
        // Remainders scatter the markers without a random source, so each run draws the same
        // picture. For i = 1 the offsets are (37 - 50) * 0.0004 = -0.0052 and (61 - 50) * 0.0007 =
        // 0.0077 degrees.
        markers.append({id, GeoPoint(kMapCentre.latitude() + ((i * 37) % 100 - 50) * 0.0004,
                                     kMapCentre.longitude() + ((i * 61) % 100 - 50) * 0.0007)});
        if (i % 2 == 0) {
            auto *badge = new QWidget;
            badge->setAutoFillBackground(true);
            badges.insert(id, badge);
        }
    }
    s.map = std::make_unique<VornaMap>(VornaMap::Args{
        .initialCamera = {kMapCentre, 14}, .markers = markers, .markerWidgets = badges});
    s.map->resize(1280, 720);
    s.map->show();
    // The tile source is awaited first, and only then the tiles; each wait has its own 10 s, and a
    // failure ends the run before anything is timed.
    if (!QTest::qWaitFor([&] { return s.map->tileSource().has_value(); }, 10'000) ||
        !waitForTiles()) {
        std::fprintf(stderr, "tiles did not load\n");
        return 1;
    }
    const int status = vorna::bench::runAndReportRatios(
        argc, argv, {{"panFrame", "frameBudget"}, {"zoomFrame", "frameBudget"}});
    reportRevisit();
    s.map.reset();
    return status;
}
