// The track and fleet documents: lenient readers, each malformed part taking its default.
#include "features/tracking/data/models/delivery_track_model.h"
#include "features/tracking/data/models/fleet_item.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Parses short JSON texts into track and fleet documents and checks what each reader makes of
// missing, mistyped and out-of-range values. This helper turns a text into a delivery track for
// most of the tests; fleet items are parsed directly. The common rule is that a bad part takes its
// own default, or is absent, without spoiling the parts beside it. The JSON texts themselves must
// be well formed, because the parser throws on broken syntax before any reader runs.
DeliveryTrackModel track(const char *json)
{
    return DeliveryTrackModel::fromMap(ordered_json::parse(json));
}

TEST(TrackDocumentTest, PollSecondsAreRoundedAndHeldWithinThreeToThirty)
{
    // The number is rounded and held in range: 7.6 gives 8, 4.5 gives 5, 45 gives 30. Text and
    // null are not numbers and take the default 6. -1e300 must be held before it becomes an
    // integer, since converting a double that is out of range is undefined. 18446744073709551615
    // is the largest unsigned 64-bit value; read as signed it would be -1 and end up at 3 instead
    // of 30.
    const std::pair<const char *, int> cases[] = {
        {R"({"pollSeconds": 1})", 3},
        {R"({"pollSeconds": 45})", 30},
        {R"({"pollSeconds": 7.6})", 8},
        {R"({"pollSeconds": "7"})", 6},
        {R"({})", 6},
        {R"({"pollSeconds": 4.5})", 5},
        {R"({"pollSeconds": -1e300})", 3},
        {R"({"pollSeconds": 18446744073709551615})", 30},
        {R"({"pollSeconds": null})", 6},
    };
    for (const auto &[json, seconds] : cases)
        EXPECT_EQ(track(json).pollSeconds, seconds) << json;
}

TEST(TrackDocumentTest, APositionNeedsNumbersAndADate)
{
    // All three parts are required. A coordinate given as text, a date that can't be parsed or an
    // array in place of the object removes the whole position, so the map never gets half a point.
    const std::pair<const char *, bool> cases[] = {
        {R"({"position": {"lat": 27.7, "lng": 85.3, "at": "2026-03-01T04:15:00Z"}})", true},
        {R"({"position": {"lat": 27.7, "lng": 85.3}})", false},
        {R"({"position": {"lat": 27.7, "lng": 85.3, "at": "yesterday"}})", false},
        {R"({"position": {"lat": "27.7", "lng": 85.3, "at": "2026-03-01T04:15:00Z"}})", false},
        {R"({"position": [27.7, 85.3]})", false},
    };
    for (const auto &[json, present] : cases)
        EXPECT_EQ(track(json).position.has_value(), present) << json;

    const DeliveryTrackModel full = track(R"({"position": {"lat": 27.7, "lng": 85.3,
        "at": "2026-03-01T04:15:00Z", "ageSeconds": 29.5, "stale": "true"}})");
    // The age is rounded, 29.5 to 30, and the text "true" does not set the stale flag. The
    // expected point compares equal without naming the date.
    EXPECT_EQ(full.position, (TrackPoint{.lat = 27.7, .lng = 85.3, .ageSeconds = 30}));
    EXPECT_TRUE(track(R"({"position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z",
        "stale": true}})")
                    .position->stale);
}

TEST(TrackDocumentTest, NestedPartsTakeTheirDefaults)
{
    // The polyline decides whether there is a route: an empty one drops it even though the
    // distance is valid.
    EXPECT_EQ(track(R"({"route": {"polyline": "", "distanceM": 900}})").route, std::nullopt);
    EXPECT_EQ(track(R"({"route": {"polyline": "_p~iF~ps|U", "distanceM": 899.5}})").route,
              (TrackRouteInfo{.polyline = "_p~iF~ps|U", .distanceM = 900}));
    // An empty phone is read as no phone, but the agent itself stays present with its defaults. An
    // agent that is not an object is absent instead.
    EXPECT_EQ(track(R"({"agent": {"phone": ""}})").agent, (TrackAgent{}));
    EXPECT_EQ(track(R"({"agent": {"name": "Hari", "phone": "98"}})").agent,
              (TrackAgent{.name = "Hari", .phone = QStringLiteral("98")}));
    EXPECT_EQ(track(R"({"agent": "Hari"})").agent, std::nullopt);
    // Half a coordinate pair gives no destination at all, not one with a zero longitude.
    EXPECT_EQ(track(R"({"destination": {"lat": 27.7}})").destination, std::nullopt);
    EXPECT_EQ(track(R"({"destination": {"lat": 27.7, "lng": 85}})").destination,
              (TrackLatLng{27.7, 85}));

    // An empty object is a present progress with defaults, unlike the plain number at the end of
    // this test, which gives none.
    EXPECT_EQ(track(R"({"progress": {}})").progress, (TrackProgress{}));
    // Estimates count as approximate unless the document says otherwise, while arrival has to be
    // stated.
    EXPECT_TRUE(track(R"({"progress": {}})").progress->approx);
    EXPECT_FALSE(track(R"({"progress": {"approx": false}})").progress->approx);
    EXPECT_FALSE(track(R"({"progress": {}})").progress->arrived);
    // The mistyped distance is skipped and the valid time beside it is kept.
    EXPECT_EQ(track(R"({"progress": {"remainingM": "5", "remainingS": 754}})").progress,
              (TrackProgress{.remainingS = 754}));
    EXPECT_EQ(track(R"({"progress": 5})").progress, std::nullopt);
}

TEST(TrackDocumentTest, EnumerationsAndFlagsAreExact)
{
    // An unknown, missing or differently capitalised state falls back to off, so a new server
    // state doesn't start live tracking by accident.
    EXPECT_EQ(track(R"({"state": "paused"})").state, TrackState::off);
    EXPECT_EQ(track(R"({})").state, TrackState::off);
    EXPECT_EQ(track(R"({"state": "Live"})").state, TrackState::off);
    EXPECT_EQ(track(R"({"state": "waiting"})").state, TrackState::waiting);
    // An unknown vehicle is absent, since no vehicle kind serves as a fallback.
    EXPECT_EQ(track(R"({"vehicle": "car"})").vehicle, std::nullopt);
    EXPECT_EQ(track(R"({"vehicle": "truck"})").vehicle, DeliveryVehicle::truck);
    // Flags accept only the JSON value true; the text "true" leaves the flag off.
    EXPECT_FALSE(track(R"({"shareEnabled": "true"})").shareEnabled);
    EXPECT_TRUE(track(R"({"shareEnabled": true})").shareEnabled);
    // Text fields are more lenient than flags: the number 3 becomes the text "3".
    EXPECT_EQ(track(R"({"endReason": 3, "orderStatus": "arrived"})").endReason,
              QStringLiteral("3"));
    EXPECT_EQ(track(R"({"orderStatus": "arrived"})").orderStatus, QStringLiteral("arrived"));
    // Not an object at all: every default.
    EXPECT_EQ(DeliveryTrackModel::fromMap(ordered_json::array()), DeliveryTrackModel{});
}

TEST(TrackDocumentTest, AFleetItemReadsItsAgentLeniently)
{
    const FleetItem item = FleetItem::fromMap(ordered_json::parse(R"({"orderId": "o1",
        "orderNumber": "ORD-1", "agent": "Hari", "dealerId": "d1", "vehicle": "bicycle",
        "state": "live", "signalLost": true, "late": 1, "progress": {"remainingS": 90},
        "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"}})"));
    EXPECT_EQ(item.orderId, u"o1");
    // The agent is text instead of an object, so its name stays empty while the item's other
    // fields are still read.
    EXPECT_EQ(item.agentName, QString());
    EXPECT_EQ(item.agentPhone, std::nullopt);
    EXPECT_EQ(item.dealerId, QStringLiteral("d1"));
    EXPECT_EQ(item.dealerName, std::nullopt);
    EXPECT_EQ(item.vehicle, DeliveryVehicle::bicycle);
    EXPECT_EQ(item.state, TrackState::live);
    EXPECT_TRUE(item.signalLost);
    // The number 1 is not a JSON boolean, so it does not set the flag.
    EXPECT_FALSE(item.late);
    EXPECT_EQ(item.progress->remainingS, 90);
    EXPECT_TRUE(item.position.has_value());
    EXPECT_EQ(item.destination, std::nullopt);

    // An item without ids, state or progress is still read; a missing field takes its default or
    // is absent.
    const FleetItem named = FleetItem::fromMap(
        ordered_json::parse(R"({"agent": {"name": "Sita", "phone": "9800000001"}})"));
    EXPECT_EQ(named.agentName, u"Sita");
    EXPECT_EQ(named.agentPhone, QStringLiteral("9800000001"));
    EXPECT_EQ(named.progress, std::nullopt);
}

}  // namespace
}  // namespace vorna::test
