/*
 * Checks the map's geometry without a window or a server: points are normalised, projected to Web
 * Mercator pixels and back, and viewed through a camera on a 400 × 300 screen. Camera operations
 * return a new camera, so a test can compare the result with the one it started from. Round trips
 * use small tolerances because the projection works in floating point.
 */
#include "core/widget/map/map_camera.h"
#include "core/widget/map/polygon_contains.h"
#include "core/widget/map/web_mercator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vorna::GeoPoint;
using vorna::MapCamera;

const GeoPoint kKathmandu(27.7172, 85.324);
const QSizeF kMapSize(400, 300);

MapCamera cameraAt(GeoPoint target, double zoom)
{
    return MapCamera({target, zoom}, kMapSize);
}

TEST(GeoPointTest, ClampsLatitudeAndWrapsLongitude)
{
    struct Case
    {
        double latitude, longitude, wantLatitude, wantLongitude;
    };
    // Latitude stops at ±90, while longitude wraps into the range from -180 up to, but not
    // including, 180. So 190 becomes 190 - 360 = -170, and both 180 and 540 become -180.
    const Case cases[] = {
        {95, 190, 90, -170}, {-95, -190, -90, 170}, {0, 180, 0, -180},
        {0, -180, 0, -180},  {0, 540, 0, -180},     {10, 359.5, 10, -0.5},
    };
    for (const Case &c : cases) {
        const GeoPoint point(c.latitude, c.longitude);
        EXPECT_DOUBLE_EQ(point.latitude(), c.wantLatitude) << c.latitude;
        EXPECT_DOUBLE_EQ(point.longitude(), c.wantLongitude) << c.longitude;
    }
}

TEST(WebMercatorTest, KathmanduAtZoom15LiesInItsTile)
{
    const QPointF pixel = vorna::WebMercator::project(kKathmandu, 15);
    // At zoom 15 the world is 32768 tiles wide: (85.324 + 180) / 360 × 32768 ≈ 24150.4, hence
    // column 24150.
    EXPECT_EQ(int(pixel.x() / 256), 24150);
    EXPECT_EQ(int(pixel.y() / 256), 13756);
    const GeoPoint back = vorna::WebMercator::unproject(pixel, 15);
    EXPECT_NEAR(back.latitude(), kKathmandu.latitude(), 1e-9);
    EXPECT_NEAR(back.longitude(), kKathmandu.longitude(), 1e-9);
}

TEST(MapCameraTest, PolesAreDrawnAtTheEdgeWithFiniteCoordinates)
{
    // The Mercator formula runs to infinity at a pole, so the latitude has to be bounded before it
    // is projected.
    for (const double latitude : {90.0, -90.0}) {
        const MapCamera camera = cameraAt(GeoPoint(latitude, 0), 3);
        const QPointF screen = camera.toScreen(GeoPoint(latitude, 10));
        EXPECT_TRUE(std::isfinite(screen.x()) && std::isfinite(screen.y())) << latitude;
        const GeoPoint under = camera.latLngAt({0, 0});
        EXPECT_TRUE(std::isfinite(under.latitude()) && std::isfinite(under.longitude()));
    }
}

TEST(MapCameraTest, FitBounds)
{
    const MapCamera start = cameraAt(kKathmandu, 12);
    // Without points the camera stays as it is. A single point has no extent to derive a zoom from
    // and gets 16; two almost equal points stop at 18.
    EXPECT_EQ(start.fitted({}, 70).position(), start.position());

    const GeoPoint lalitpur(27.6588, 85.3247);
    const MapCamera one = start.fitted({lalitpur}, 70);
    EXPECT_EQ(one.center(), lalitpur);
    EXPECT_DOUBLE_EQ(one.zoom(), 16);

    // About one metre apart.
    const MapCamera close = start.fitted({kKathmandu, GeoPoint(27.71721, 85.324)}, 10);
    EXPECT_DOUBLE_EQ(close.zoom(), 18);

    const QList<GeoPoint> wide{kKathmandu, GeoPoint(26.4525, 87.2718)};
    const MapCamera fitted = start.fitted(wide, 20);
    EXPECT_GT(fitted.zoom(), 5);
    EXPECT_LT(fitted.zoom(), 18);
    for (const GeoPoint &point : wide) {
        const QPointF screen = fitted.toScreen(point);
        EXPECT_GE(screen.x(), 20 - 1e-6);
        EXPECT_LE(screen.x(), kMapSize.width() - 20 + 1e-6);
        EXPECT_GE(screen.y(), 20 - 1e-6);
        EXPECT_LE(screen.y(), kMapSize.height() - 20 + 1e-6);
    }

    // Padding of 500 on each side leaves no room in a 400 × 300 view, so the zoom drops to its
    // lower limit, 0.
    const MapCamera padded = start.fitted(wide, 500);
    EXPECT_DOUBLE_EQ(padded.zoom(), 0);
    EXPECT_TRUE(std::isfinite(padded.center().latitude()));
}

TEST(MapCameraTest, ZoomStaysWithinItsRangeAndKeepsTheAnchor)
{
    EXPECT_DOUBLE_EQ(cameraAt(kKathmandu, 20).movedTo(kKathmandu, 21).zoom(), 20);
    EXPECT_DOUBLE_EQ(cameraAt(kKathmandu, 0).movedTo(kKathmandu, -1).zoom(), 0);
    const MapCamera camera = cameraAt(kKathmandu, 12);
    const QPointF anchor(50, 80);
    // The ground point is read before zooming; afterwards it must be drawn at the anchor again,
    // although the centre has moved.
    const GeoPoint under = camera.latLngAt(anchor);
    const MapCamera zoomed = camera.zoomedAbout(14.5, anchor);
    const QPointF after = zoomed.toScreen(under);
    EXPECT_NEAR(after.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(after.y(), anchor.y(), 1e-6);
    const GeoPoint center = camera.latLngAt({200, 150});
    EXPECT_NEAR(center.latitude(), kKathmandu.latitude(), 1e-9);
    EXPECT_NEAR(center.longitude(), kKathmandu.longitude(), 1e-9);
}

TEST(PolygonContainsTest, EvenOddRule)
{
    // The last point joins the first implicitly. For {5, -1}, latitude 5 meets the sides at
    // longitudes 0 and 10: two crossings, so outside.
    const QList<GeoPoint> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // An hourglass: its upper and lower triangles are inside, its sides are not.
    const QList<GeoPoint> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    struct Case
    {
        const QList<GeoPoint> *ring;
        GeoPoint point;
        bool inside;
    };
    const QList<GeoPoint> empty;
    const Case cases[] = {
        {&square, {5, 5}, true},  {&square, {15, 5}, false}, {&square, {5, -1}, false},
        {&bowTie, {5, 1}, false}, {&bowTie, {1, 5}, true},   {&empty, {0, 0}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorna::polygonContains(*c.ring, c.point), c.inside)
            << c.point.latitude() << "," << c.point.longitude();
}

}  // namespace
