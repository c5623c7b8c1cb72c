// The track arithmetic, the formatters and the live map: decoding, the route ahead, the glide
// and the one automatic framing.
#include "features/tracking/domain/distance_parts.h"
#include "features/tracking/domain/eta_parts.h"
#include "features/tracking/domain/route_point.h"
#include "features/tracking/presentation/track_format.h"
#include "features/tracking/presentation/widgets/live_delivery_map.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/map/vorna_map.h"

#include "tracking_root.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks the track arithmetic with fixed inputs and then the live map built from JSON tracks. The
// plain tests call the decoder, the route cut, the easing and the unit splitting directly, with no
// window. The fixture tests mount a map, wait until it is framed, and read its markers, lines and
// camera. The glide test depends on both halves, because its expected halfway point comes from the
// same easing curve that the arithmetic tests pin down. Camera values are read after the event
// loop has settled.
void expectNear(const RoutePoint &actual, const RoutePoint &expected)
{
    EXPECT_NEAR(actual.lat, expected.lat, 1e-9);
    EXPECT_NEAR(actual.lng, expected.lng, 1e-9);
}

TEST(RouteMathTest, ThePolylineDecoderReadsTheFormatAndStopsAtHostileText)
{
    // Each point after the first is stored as a difference from the one before it. The second is
    // 38.5 + 2.2 = 40.7 and -120.2 - 0.75 = -120.95, so an error in one point would carry into all
    // later ones.
    const std::vector<RoutePoint> example =
        decodePolyline(QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    ASSERT_EQ(example.size(), 3u);
    expectNear(example[0], {38.5, -120.2});
    expectNear(example[1], {40.7, -120.95});
    expectNear(example[2], {43.252, -126.453});
    // The text ends inside the second point: only the first.
    EXPECT_EQ(decodePolyline(QStringLiteral("_p~iF~ps|U_ulL")).size(), 1u);
    // An empty text is an empty route, not an error.
    EXPECT_TRUE(decodePolyline(QString()).empty());

    // A value longer than 7 chunks, a character outside '?' to '~' (a space, a letter
    // beyond Latin) and a control character end decoding with the points so far.
    const QString first = QStringLiteral("_p~iF~ps|U");
    // Each '~' is 126 - 63 = 63, whose 0x20 bit says that another chunk follows. The 40 of them
    // and the closing '?' are therefore one value of 41 chunks.
    EXPECT_EQ(decodePolyline(first + QString(40, u'~') + u'?').size(), 1u);
    EXPECT_EQ(decodePolyline(first + u" _ulLnnqC").size(), 1u);
    // The latitude of the second point is complete here and the bad character falls in its
    // longitude. Half a point is not added, so the size stays 1.
    EXPECT_EQ(decodePolyline(first + QStringLiteral("_ulL\u00e9nqC")).size(), 1u);
    // This text holds one character of code 0, so it takes a different path from the empty text
    // above.
    EXPECT_EQ(decodePolyline(QString(QChar(0))).size(), 0u);
    // Seven full chunks are still read: the largest value of 35 bits, many times over,
    // sums without overflow.
    QString big;
    // '^' is 94 - 63 = 31, without the 0x20 bit, so it ends a value. Such a value no longer fits
    // 32 bits, and the running sum grows with each of the 5000 points.
    for (int point = 0; point < 5000; ++point)
        big += QStringLiteral("~~~~~~^~~~~~^");
    const std::vector<RoutePoint> far = decodePolyline(big);
    ASSERT_EQ(far.size(), 5000u);
    EXPECT_TRUE(std::isfinite(far.back().lat));
    // Every point adds the same step, so the last latitude must be 5000 times the first. A sum
    // that wrapped would still be finite and would pass the check before this one.
    EXPECT_DOUBLE_EQ(far.back().lat, 5000 * far.front().lat);
}

TEST(RouteMathTest, TheRouteAheadStartsAtTheRidersFootPoint)
{
    const std::vector<RoutePoint> route = {{27.70, 85.30}, {27.70, 85.31}, {27.71, 85.31}};
    // Beside the middle of the second segment.
    const std::vector<RoutePoint> ahead = remainingRoute(route, {27.705, 85.3102});
    // The second segment runs north along 85.31. The rider is 0.0002 degrees east of it, so the
    // nearest point on it is (27.705, 85.31). The two points already passed are dropped, which
    // leaves that foot point and the end.
    ASSERT_EQ(ahead.size(), 2u);
    expectNear(ahead[0], {27.705, 85.31});
    expectNear(ahead[1], route[2]);
    // Before the first point: the whole route.
    const std::vector<RoutePoint> all = remainingRoute(route, {27.70, 85.29});
    // The foot point is held at the start of the first segment. It takes the place of the first
    // point instead of being added before it, so the count stays 3.
    ASSERT_EQ(all.size(), 3u);
    expectNear(all[0], route[0]);
    // One point makes no segment to project onto, so it comes back unchanged however far away the
    // rider is.
    EXPECT_EQ(remainingRoute({route[0]}, {0, 0}), (std::vector<RoutePoint>{route[0]}));

    EXPECT_EQ(easeOutCubic(-1), 0);
    // The curve is 1 - (1 - t)^3, here 1 - 0.125 = 0.875. Times outside 0 to 1 are held at the
    // ends, so a late tick can't overshoot the target.
    EXPECT_EQ(easeOutCubic(0.5), 0.875);
    EXPECT_EQ(easeOutCubic(2), 1);
    expectNear(lerpPoint({0, 0}, {10, -10}, 0.25), {2.5, -2.5});
}

TEST(RouteMathTest, TimesAndDistancesToGo)
{
    // Seconds are rounded up to whole minutes, at least 1, and then split into hours. 754 / 60 is
    // 12.6 and gives 13; 3601 s gives 61 minutes, which is 1 h 1 min.
    const std::tuple<qint64, qint64, qint64> etas[] = {
        {0, 0, 1}, {-5, 0, 1}, {59, 0, 1}, {61, 0, 2}, {754, 0, 13}, {3600, 1, 0}, {3601, 1, 1}};
    for (const auto &[seconds, hours, minutes] : etas)
        EXPECT_EQ(etaPartsFor(seconds), (EtaParts{hours, minutes})) << seconds;

    // Short distances go to the nearest 5 (97 to 95, 99 to 100) and longer ones to the nearest 10
    // (945 to 950). From 950 the text is in kilometres with one decimal, and ".0" is dropped, so
    // 950 reads "1" and not "1000 m". Zero and negative values are held at 5.
    const std::tuple<qint64, bool, const char *> distances[] = {
        {0, false, "5"},     {96, false, "95"}, {97, false, "95"},   {99, false, "100"},
        {945, false, "950"}, {950, true, "1"},  {1260, true, "1.3"}, {2600, true, "2.6"},
        {31000, true, "31"}, {-40, false, "5"},
    };
    for (const auto &[metres, km, text] : distances)
        EXPECT_EQ(distancePartsFor(metres), (DistanceParts{km, QString::fromUtf8(text)})) << metres;
}

class LiveDeliveryMapTest : public TrackingWidgetTest
{
protected:
    static DeliveryTrackModel track(const char *json)
    {
        return DeliveryTrackModel::fromMap(ordered_json::parse(json));
    }
    // The builder captures the model by reference. It has run by the time mount returns the map,
    // so a temporary model may be passed in.
    LiveDeliveryMap *mountMap(const DeliveryTrackModel &model)
    {
        return mount<LiveDeliveryMap>(
            [&](QWidget *host) { return new LiveDeliveryMap(model, 300, host); });
    }
};

TEST_F(LiveDeliveryMapTest, FormattersWriteTheTrackingTexts)
{
    const QWidget *context = &m_root->window;
    EXPECT_EQ(formatEta(context, 754), u"13 min");
    EXPECT_EQ(formatEta(context, 3601), u"1 h 1 min");
    EXPECT_EQ(formatDistance(context, 945), u"950 m");
    EXPECT_EQ(formatDistance(context, 950), u"1 km");
    EXPECT_EQ(formatDistance(context, 2600), u"2.6 km");
    EXPECT_EQ(formatEta(context, 0), u"1 min");

    // A glide takes 0.9 of the poll interval, held between 1500 and 6000 ms: 6 s gives 5400, 10 s
    // would give 9000 and is cut to 6000, and 1 s would give 900 and is raised to 1500.
    const std::pair<int, int> glides[] = {{3, 2700}, {6, 5400}, {10, 6000}, {1, 1500}, {30, 6000}};
    for (const auto &[poll, ms] : glides)
        EXPECT_EQ(LiveDeliveryMap::glideDurationMs(poll), ms) << poll;
    // Latitude is held at the pole, while longitude wraps around: 190 - 360 = -170.
    const GeoPoint wrapped = LiveDeliveryMap::mapPoint({95, 190});
    EXPECT_EQ(wrapped.latitude(), 90);
    EXPECT_EQ(wrapped.longitude(), -170);
}

TEST_F(LiveDeliveryMapTest, WithoutPositionOrRouteThereIsNoRiderAndNoLine)
{
    LiveDeliveryMap *map =
        mountMap(track(R"({"state": "waiting", "destination": {"lat": 27.71, "lng": 85.33},
                  "route": {"polyline": "_p~iF~ps|U"}})"));
    EXPECT_EQ(map->currentPoint(), std::nullopt);
    EXPECT_TRUE(map->lines().isEmpty()) << "a one-point route draws no line";
    ASSERT_EQ(map->markers().size(), 1);
    EXPECT_EQ(map->markers()[0].id, u"door");
    // Framed once onto the door alone, at zoom 16.
    ASSERT_TRUE(waitUntil([&] { return map->isFramed(); }));
    AppRootStandIn::settle();
    EXPECT_NEAR(map->map()->camera()->center().latitude(), 27.71, 1e-6);
    EXPECT_EQ(map->map()->camera()->zoom(), 16);
    EXPECT_EQ(map->accessibleName(), u"Map showing your delivery on its way");

    // With neither a position nor a destination there is nothing to fit, so the map keeps its
    // default centre and zoom and does not count as framed.
    LiveDeliveryMap *nowhere = mountMap(track(R"({"state": "waiting"})"));
    EXPECT_NEAR(nowhere->map()->camera()->center().latitude(), 27.7172, 1e-9);
    EXPECT_NEAR(nowhere->map()->camera()->center().longitude(), 85.324, 1e-9);
    EXPECT_EQ(nowhere->map()->camera()->zoom(), 15);
    EXPECT_FALSE(nowhere->isFramed());
}

TEST_F(LiveDeliveryMapTest, ANewPositionGlidesAndTheCameraIsFittedOnlyOnce)
{
    const char *first = R"({"state": "live", "pollSeconds": 6,
        "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z"},
        "destination": {"lat": 27.71, "lng": 85.31},
        "route": {"polyline": "_p~iF~ps|U_ulLnnqC_mqNvxq`@"}})";
    LiveDeliveryMap *map = mountMap(track(first));
    ASSERT_TRUE(waitUntil([&] { return map->isFramed(); }));
    AppRootStandIn::settle();
    // Kept for the last check, which compares the recentred camera with this first framing.
    const MapCameraPosition framed = map->map()->camera()->position();
    EXPECT_EQ(map->decodedRoute().size(), 3u);
    ASSERT_EQ(map->lines().size(), 1);
    EXPECT_EQ(map->lines()[0].width, 5);

    // The same position again: no glide (the glide runs on Qt's timers; the test moves it).
    map->glide().setCurrentTime(0);
    map->setTrack(track(first));
    expectNear(*map->currentPoint(), {27.70, 85.30});
    EXPECT_EQ(map->glide().currentTime(), 0);

    // Parsed afresh and changed in latitude alone, so the longitude must stay at 85.30 throughout
    // the glide.
    DeliveryTrackModel moved = track(first);
    moved.position->lat = 27.705;
    map->setTrack(moved);
    EXPECT_EQ(map->glide().duration(), 5400);
    map->glide().setCurrentTime(0);
    expectNear(*map->currentPoint(), {27.70, 85.30});
    // Half of the 5400 ms has passed, and easing turns 0.5 into 0.875: 27.70 + 0.005 * 0.875 =
    // 27.704375. A linear glide would be at 27.7025.
    map->glide().setCurrentTime(2700);
    expectNear(*map->currentPoint(), {27.70 + 0.005 * 0.875, 85.30});
    map->glide().setCurrentTime(5400);
    expectNear(*map->currentPoint(), {27.705, 85.30});
    // Polls never move the camera after the first framing; recenter does.
    map->map()->setCamera(map->map()->camera()->movedTo(GeoPoint(0, 0), 3));
    AppRootStandIn::settle();
    EXPECT_EQ(map->map()->camera()->zoom(), 3);
    QTest::mouseClick(map->recenterButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_NE(map->map()->camera()->zoom(), 3);
    EXPECT_NE(map->map()->camera()->position(), framed) << "fitted to the new position";
}

}  // namespace
}  // namespace vorna::test
