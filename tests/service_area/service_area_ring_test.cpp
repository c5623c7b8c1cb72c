// Drawn rings made fit to save and written as GeoJSON, and other merchants' outlines read.
#include "features/service_area/api/admin_service_area_outline.h"
#include "features/service_area/api/service_area_payload.h"
#include "features/service_area/api/service_area_ring.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using nlohmann::ordered_json;

// South-west, south-east, north and north-west, latitude first. The order in which a test lists
// them decides the direction of the ring and whether it crosses itself.
const GeoPoint kA(27.70, 85.30);
const GeoPoint kB(27.70, 85.32);
const GeoPoint kC(27.72, 85.31);
const GeoPoint kD(27.72, 85.30);

TEST(ServiceAreaRingTest, DropsRepeatsAndRefusesCrossingOrFlatRings)
{
    struct Case
    {
        const char *name;
        QList<GeoPoint> points;
        QList<GeoPoint> corners;
        RingFault fault;
    };
    // Only neighbouring repeats are dropped, the last against the first included, so kA, kB, kB
    // leaves two corners and is too few, while kB met again after kC stays and is a fault. Flat
    // rings share the crossed fault: the sliver is 0.0000001 degrees high, about a centimetre.
    const Case cases[] = {
        {"triangle", {kA, kB, kC}, {kA, kB, kC}, RingFault::none},
        {"a corner tapped twice", {kA, kA, kB, kB, kC}, {kA, kB, kC}, RingFault::none},
        {"closed by its first corner", {kA, kB, kC, kA}, {kA, kB, kC}, RingFault::none},
        {"two corners", {kA, kB, kB}, {kA, kB}, RingFault::tooFew},
        {"nothing", {}, {}, RingFault::tooFew},
        {"bow-tie", {kA, kB, kD, GeoPoint(27.72, 85.32)}, {kA, kB, kD, GeoPoint(27.72, 85.32)},
         RingFault::crossed},
        {"three in a line", {kA, GeoPoint(27.70, 85.31), kB}, {kA, GeoPoint(27.70, 85.31), kB},
         RingFault::crossed},
        {"a sliver", {kA, kB, GeoPoint(27.7000001, 85.31)}, {kA, kB, GeoPoint(27.7000001, 85.31)},
         RingFault::crossed},
        {"back through a corner", {kA, kB, kC, kB, kD}, {kA, kB, kC, kB, kD}, RingFault::crossed},
    };
    for (const Case &c : cases) {
        const CheckedRing checked = checkServiceAreaRing(c.points);
        EXPECT_EQ(checked.corners, c.corners) << c.name;
        EXPECT_EQ(checked.fault, c.fault) << c.name;
    }
}

TEST(ServiceAreaRingTest, WritesTheRingCounterClockwiseClosedAsLongitudeLatitude)
{
    // The text is compared whole, so the order of the keys counts as well as the numbers.
    const ordered_json drawnAnticlockwise = serviceAreaPolygonPayload({kA, kB, kC});
    EXPECT_EQ(drawnAnticlockwise.dump(),
              R"({"type":"Polygon","coordinates":[[[85.3,27.7],[85.32,27.7],[85.31,27.72],[85.3,27.7]]]})");
    // Drawn clockwise: the same first corner, the others turned round.
    const ordered_json drawnClockwise = serviceAreaPolygonPayload({kA, kC, kB});
    EXPECT_EQ(drawnClockwise, drawnAnticlockwise);
    // South-west, north-west, north-east, south-east is clockwise; the first corner stays and the
    // other three are reversed.
    const QList<GeoPoint> square{kA, kD, GeoPoint(27.72, 85.32), kB};
    EXPECT_EQ(counterClockwise(square), (QList<GeoPoint>{kA, kB, GeoPoint(27.72, 85.32), kD}));
}

// Passed to adminServiceAreaOutlinesOf as its ring reader. It turns each position round to
// latitude first and drops the closing one; no value means there is no area to read.
std::optional<QList<GeoPoint>> outerRing(const ordered_json &area)
{
    if (!area.is_object() || !area.contains("coordinates"))
        return std::nullopt;
    QList<GeoPoint> ring;
    for (const ordered_json &position : area["coordinates"][0])
        ring.append(GeoPoint(position[1].get<double>(), position[0].get<double>()));
    // The size check keeps a lone position from being matched with itself and removed.
    if (ring.size() > 1 && ring.last() == ring.first())
        ring.removeLast();
    return ring;
}

TEST(ServiceAreaRingTest, OutlinesKeepTheServersOrderAndLeaveOutUnusableRings)
{
    const ordered_json triangle = serviceAreaPolygonPayload({kA, kB, kC});
    // Two of the four items survive. The second has three positions but only two corners once the
    // closing one is dropped, and the third has no area. The last is kept without a name, its
    // number 7 turned into text.
    const ordered_json answer = {
        {"items",
         {{{"id", "d1"}, {"displayName", "Gas Ghar"}, {"serviceArea", triangle}},
          {{"id", "d2"}, {"displayName", "Two corners"},
           {"serviceArea", {{"coordinates", {{{85.3, 27.7}, {85.32, 27.7}, {85.3, 27.7}}}}}}},
          {{"id", "d3"}, {"serviceArea", nullptr}},
          {{"id", 7}, {"serviceArea", triangle}}}}};
    const std::vector<AdminServiceAreaOutline> outlines = adminServiceAreaOutlinesOf(answer, &outerRing);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].id, u"d1");
    EXPECT_EQ(outlines[0].displayName, u"Gas Ghar");
    EXPECT_EQ(outlines[0].ring, (QList<GeoPoint>{kA, kB, kC}));
    // The centre is the plain mean of the corners, the closing position not counted.
    EXPECT_DOUBLE_EQ(outlines[0].center().latitude(), (27.70 + 27.70 + 27.72) / 3);
    EXPECT_DOUBLE_EQ(outlines[0].center().longitude(), (85.30 + 85.32 + 85.31) / 3);
    EXPECT_EQ(outlines[1].id, u"7");
    // Items that are not a list count as none, whereas an answer that is no object, or an item
    // that is none, throws.
    EXPECT_TRUE(adminServiceAreaOutlinesOf(ordered_json{{"items", "none"}}, &outerRing).empty());
    EXPECT_THROW(adminServiceAreaOutlinesOf(ordered_json::array(), &outerRing), ModelFormatError);
    EXPECT_THROW(adminServiceAreaOutlinesOf(ordered_json{{"items", {1}}}, &outerRing), ModelFormatError);
}

}  // namespace
}  // namespace vorna
