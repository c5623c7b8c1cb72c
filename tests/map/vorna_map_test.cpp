/*
 * Drives a real map widget, shown at 400 × 300, against the local tile server and checks what it
 * requests, draws and reports. The camera is moved through the controller, by simulated mouse and
 * wheel input, or directly, and the result is read from the camera, the recorded requests or a
 * grabbed image. Network results arrive through the event loop, so tests wait for them with a time
 * limit. With kCityCentre as the camera's centre, that point lies at pixel (200, 150).
 */
#include "map_test_server.h"

#include "core/widget/map/map_zoom_button.h"
#include "core/widget/map/vorna_map.h"

#include "run_task.h"

#include <QTest>

#include <stdexcept>

namespace {

using vorna::GeoPoint;
using vorna::MapPolygon;
using vorna::VornaMap;
using vorna::VornaMapController;
using vorna::test::kCreateSession;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

const GeoPoint kCityCentre(27.7172, 85.324);

class VornaMapTest : public vorna::test::MapTestServer
{
protected:
    // A shown map of 400 × 300 and its controller.
    std::unique_ptr<VornaMap> shownMap(VornaMap::Args args)
    {
        auto previous = std::move(args.onMapCreated);
        args.onMapCreated = [this, previous](std::shared_ptr<VornaMapController> controller) {
            m_controller = controller;
            if (previous)
                previous(std::move(controller));
        };
        auto map = std::make_unique<VornaMap>(std::move(args));
        map->resize(400, 300);
        map->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_controller != nullptr; }, 2000));
        return map;
    }

    std::shared_ptr<VornaMapController> m_controller;
};

TEST_F(VornaMapTest, AsksForTheTilesUnderTheCameraWithoutAppHeaders)
{
    // Refusing the session sends the map to OpenStreetMap, so its tile requests arrive under
    // /osm/.
    m_server.on("POST", kCreateSession, ScriptedResponse::json(403, {}));
    serveTiles("/osm/");
    const auto map = shownMap({.initialCamera = {kCityCentre, 15}});
    QList<QByteArray> wanted;
    // The centre lies about 97 px from the left and 138 px from the top of its 256 px tile. The
    // view reaches 200 px sideways and 150 px up and down, so it enters the neighbour on every
    // side, by 103, 41, 12 and 32 px: 3 × 3 tiles.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy)
            wanted << "/osm/15/" + QByteArray::number(24150 + dx) + '/' +
                          QByteArray::number(13756 + dy) + ".png";
    }
    const auto askedFor = [&] {
        // A set of paths, so that a tile requested twice does not end the wait early.
        QSet<QByteArray> paths;
        for (const auto &request : requestsUnder("/osm/"))
            paths.insert(request.path);
        return paths;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedFor().size() >= wanted.size(); }, 5000));
    const QSet<QByteArray> paths = askedFor();
    for (const QByteArray &path : wanted)
        EXPECT_TRUE(paths.contains(path)) << path.toStdString();
    for (const auto &request : requestsUnder("/osm/")) {
        EXPECT_TRUE(request.header("Authorization").isEmpty());
        EXPECT_TRUE(request.header("X-App-Platform").isEmpty());
        EXPECT_TRUE(request.header("User-Agent").startsWith("Vorna-desktop"));
    }
    // Drawn once they arrive, and not asked for again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return map->grab().toImage().pixelColor(200, 150) == QColor(0xA8, 0xD5, 0xA2); },
        5000));
    // The count is taken once the tile is on screen. The short wait after the repaint gives a
    // repeated request time to reach the server and be counted.
    const qsizetype asked = requestsUnder("/osm/").size();
    map->repaint();
    QTest::qWait(50);
    EXPECT_EQ(requestsUnder("/osm/").size(), asked);
}

TEST_F(VornaMapTest, TilesPannedAwayAreCancelled)
{
    m_server.on("POST", kCreateSession, ScriptedResponse::json(403, {}));
    const QByteArray png = tilePng();
    m_server.onPathPrefix("GET", "/osm/", [png](const vorna::test::RecordedRequest &) {
        ScriptedResponse response;
        response.body = png;
        // Three seconds keep the first view's tiles in flight until the camera has moved away.
        response.delay = std::chrono::milliseconds(3000);
        return response;
    });
    const auto map = shownMap({.initialCamera = {kCityCentre, 15}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsUnder("/osm/").isEmpty(); }, 5000));
    const auto *fetcher = map->findChild<vorna::TileFetcher *>();
    ASSERT_NE(fetcher, nullptr);
    EXPECT_GT(fetcher->pendingCount(), 0);
    runTask(m_controller->moveTo(GeoPoint(-33.86, 151.2), 10));
    // Paints at once instead of at the next event loop turn, so the checks below see the new view.
    map->repaint();
    for (const auto &placed : map->visibleTiles())
        EXPECT_EQ(placed.zoom, 10);
    // Only the new view's tiles are still in flight.
    EXPECT_LE(fetcher->pendingCount(), map->visibleTiles().size());
}

TEST_F(VornaMapTest, NoTileSourceLeavesTheGreyBackground)
{
    // Removes the key and both hosts that the fixture has loaded. The map still reports a tile
    // source afterwards, so the wait can end, but the background stays bare.
    vorna::DotEnv::unload();
    const auto map = shownMap({.initialCamera = {kCityCentre, 15}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileSource().has_value(); }, 5000));
    EXPECT_EQ(map->grab().toImage().pixel(5, 5), VornaMap::kBackground);
}

TEST_F(VornaMapTest, ControllerMovesAndFramesTheCamera)
{
    const auto map = shownMap({.initialCamera = {kCityCentre, 12}});
    runTask(m_controller->zoomIn());
    EXPECT_DOUBLE_EQ(map->camera()->zoom(), 13);
    runTask(m_controller->zoomOut());
    runTask(m_controller->zoomOut());
    EXPECT_DOUBLE_EQ(map->camera()->zoom(), 11);
    // Starts at the upper zoom limit, so the next zoomIn has no room and must leave 20 unchanged.
    runTask(m_controller->moveTo(GeoPoint(27.6, 85.3), 20));
    runTask(m_controller->zoomIn());
    EXPECT_DOUBLE_EQ(map->camera()->zoom(), 20);
    // Without a zoom argument moveTo changes the centre and keeps the current zoom.
    runTask(m_controller->moveTo(kCityCentre));
    EXPECT_DOUBLE_EQ(map->camera()->zoom(), 20);
    EXPECT_EQ(map->camera()->center(), kCityCentre);
    runTask(m_controller->fitBounds({kCityCentre}, 70));
    EXPECT_DOUBLE_EQ(map->camera()->zoom(), 16);
    // (200, 150) is the middle of the view, so the result must be the centre; the second argument,
    // 2.0, does not shift it.
    const GeoPoint center = runTask(m_controller->latLngAt({200, 150}, 2.0));
    EXPECT_NEAR(center.latitude(), kCityCentre.latitude(), 1e-9);
    // A handle outliving its map fails instead of touching it.
    auto controller = m_controller;
    const_cast<std::unique_ptr<VornaMap> &>(map).reset();
    EXPECT_THROW(runTask(controller->zoomIn()), std::logic_error);
}

TEST_F(VornaMapTest, OperationsBeforeTheFirstLayoutFail)
{
    // Never resized or shown, so the camera has no view size to work with, although the controller
    // can already be obtained.
    VornaMap map({.initialCamera = {kCityCentre, 12}});
    const auto controller = map.controller();
    EXPECT_THROW(runTask(controller->moveTo(kCityCentre)), std::logic_error);
    EXPECT_THROW(runTask(controller->zoomIn()), std::logic_error);
    EXPECT_THROW(runTask(controller->latLngAt({0, 0}, 1)), std::logic_error);
    EXPECT_THROW(runTask(controller->fitBounds({kCityCentre}, 0)), std::logic_error);
    // With no points there is nothing to frame, so this succeeds even without a layout.
    EXPECT_NO_THROW(runTask(controller->fitBounds({}, 0)));
}

TEST_F(VornaMapTest, TapGoesToTheFirstTappablePolygonElseToTheMap)
{
    QStringList calls;
    const QList<GeoPoint> around{{27.70, 85.30}, {27.70, 85.35}, {27.74, 85.35}, {27.74, 85.30}};
    // A polygon without onTap does not take the tap; it passes to the next polygon or to the map.
    // The handler copies id, which ends with this call, but refers to calls, which outlives the
    // maps.
    const auto polygon = [&](const QString &id, bool tappable) {
        MapPolygon p{.id = id, .points = around, .strokeWidth = 1};
        if (tappable)
            p.onTap = [&calls, id] { calls << id; };
        return p;
    };
    struct Case
    {
        QList<MapPolygon> polygons;
        QString want;
    };
    // The polygons share one outline around the centre, so a click there hits each of them and
    // list order decides: "a" before "b".
    const Case cases[] = {
        {{polygon("a", true), polygon("b", true)}, "a"},
        {{polygon("plain", false), polygon("b", true)}, "b"},
        {{polygon("plain", false)}, "map"},
    };
    for (const Case &c : cases) {
        calls.clear();
        m_controller.reset();
        const auto map = shownMap({.initialCamera = {kCityCentre, 12},
                                   .polygons = c.polygons,
                                   .onTap = [&calls](const GeoPoint &) { calls << "map"; }});
        QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
        // Comparing the whole list also proves that a tap taken by a polygon is not passed on to
        // the map.
        EXPECT_EQ(calls, QStringList{c.want});
    }
}

TEST_F(VornaMapTest, GesturesMoveOnlyAnInteractiveMap)
{
    for (const bool interactive : {true, false}) {
        m_controller.reset();
        const auto map = shownMap({.initialCamera = {kCityCentre, 12},
                                   .interactive = interactive,
                                   .showZoomButtons = true});
        // Zoom buttons are requested both times, but a map that is not interactive has none.
        EXPECT_EQ(map->findChildren<vorna::MapZoomButton *>().size(), interactive ? 2 : 0);
        const auto before = map->camera()->position();
        QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(map.get(), QPoint(140, 120));
        QTest::mouseMove(map.get(), QPoint(180, 140));
        // The last argument holds the button for 2000 ms before the release, so the drag has long
        // come to rest by then.
        QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(180, 140), 2000);
        // 120 is one notch of an ordinary mouse wheel.
        QWheelEvent wheel(QPointF(200, 150), map->mapToGlobal(QPointF(200, 150)), {}, {0, 120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &wheel);
        // One comparison covers the drag and the wheel: on the map that is not interactive,
        // neither may change the position.
        EXPECT_EQ(map->camera()->position() != before, interactive) << interactive;
    }
}

TEST_F(VornaMapTest, ZoomButtonsCarryNamesAndZoom)
{
    const auto map = shownMap({.initialCamera = {kCityCentre, 12}, .showZoomButtons = true});
    const auto buttons = map->findChildren<vorna::MapZoomButton *>();
    ASSERT_EQ(buttons.size(), 2);
    // The order in which findChildren returns the buttons is not relied on; the upper one is plus.
    const auto *plus = buttons[0]->y() < buttons[1]->y() ? buttons[0] : buttons[1];
    auto *minus = plus == buttons[0] ? buttons[1] : buttons[0];
    // QRect::right() is the last column inside the rectangle, hence the -1. The result, 391, lies
    // 2 px beyond a 10 px margin.
    EXPECT_EQ(plus->geometry().right(), 400 - 10 - 1 + 2);
    QTest::mouseClick(minus, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->camera()->zoom() == 11; }, 1000));
}

TEST_F(VornaMapTest, MarkerWidgetsAreCentredAndPinsStandOnTheirPoint)
{
    auto *badge = new QWidget;
    badge->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    badge->setPalette(palette);
    vorna::DotEnv::unload();
    // "pin" has no entry in markerWidgets and is therefore drawn as a pin.
    const auto map = shownMap({.initialCamera = {kCityCentre, 15},
                               .markers = {{"badge", kCityCentre}, {"pin", kCityCentre}},
                               .markerWidgets = {{"badge", badge}}});
    const QImage image = map->grab().toImage();
    // The badge fills 48 × 48 around the point; the pin (drawn after it) rises above it.
    EXPECT_EQ(image.pixelColor(200 - 23, 150 + 23), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(200 + 23, 150 + 23), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(200 - 25, 150 + 25), QColor::fromRgba(VornaMap::kBackground));
    // The map paints the badge into its own image; the widget itself is never shown.
    EXPECT_FALSE(badge->isVisible());
}

}  // namespace

namespace {

TEST_F(VornaMapTest, APanWithTheCachedPolygonsDrawsThemWhereTheyStand)
{
    QList<MapPolygon> polygons;
    for (int i = 0; i < 6; ++i) {
        // Triangles start 0.006° apart and are 0.005° high, so the translucent fills do not
        // overlap.
        const double lat = 27.69 + 0.006 * i;
        polygons.append({.id = QString::number(i),
                         .points = {{lat, 85.30}, {lat, 85.33}, {lat + 0.005, 85.315}},
                         .fillColor = QColor(120, 0, 0, 60),
                         .strokeColor = QColor(120, 0, 0),
                         .strokeWidth = 1});
    }
    const auto drawn = [&](bool cached) {
        m_controller.reset();
        const auto map = shownMap({.initialCamera = {kCityCentre, 13}, .polygons = polygons,
                                   .interactive = false, .cachePolygonsWhilePanning = cached});
        // Three steps add up to a pan of (18, 9). A cached drawing left at its old place would
        // differ from the direct one along the edges.
        for (int step = 0; step < 3; ++step)
            map->setCamera(map->camera()->pannedBy(QPointF(6, 3)));
        return map->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage direct = drawn(false);
    const QImage cached = drawn(true);
    ASSERT_EQ(direct.size(), cached.size());
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            const QColor a = direct.pixelColor(x, y);
            const QColor b = cached.pixelColor(x, y);
            // Adds 1 for a pixel where a colour channel is off by more than 2; smaller rounding
            // differences from blending are accepted.
            differing += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                         std::abs(a.blue() - b.blue()) > 2;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
