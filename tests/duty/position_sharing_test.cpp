/*
 * Follows a reading from the sensor to the server, first through the separate parts and then
 * through the sharer that joins them. A reading must be accurate enough and must come long enough
 * after the last one taken; it is then buffered for each shared order and posted in batches of up
 * to 20. The server's answer steers what comes next: it can change the pace, drop the order or
 * start a back-off. The sharer's tests run on fakes and a clock moved by hand, so their limits are
 * checked to the millisecond.
 */
#include "features/location_sharing/data/models/geo_fix.h"
#include "features/location_sharing/data/models/position_post_result.h"
#include "features/location_sharing/data/repository/track_position_repository.h"
#include "features/location_sharing/domain/delivery_location_sharer.h"
#include "features/location_sharing/domain/position_buffer.h"
#include "features/location_sharing/domain/send_cadence.h"

#include "core/network/api_exception.h"

#include "app_fixture.h"
#include "duty_fakes.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;
using nlohmann::ordered_json;

namespace vorna {
namespace {

using test::FakePositionSource;
using test::FakePoster;

// The position is fixed, so expected JSON can be written out in full. An empty speed means
// unknown, which the cadence treats differently from a speed of zero.
GeoFix fixAt(const QDateTime &time, double accuracy = 10, std::optional<double> speed = {})
{
    GeoFix fix;
    fix.latitude = 27.7;
    fix.longitude = 85.3;
    fix.time = time;
    fix.accuracy = accuracy;
    fix.speed = speed;
    return fix;
}

// The sharer takes shared pointers, and the references let tests reach the same two fakes with
// less noise.
class PositionSharingTest : public test::AppFixture
{
protected:
    // Members are initialised in the order of their declaration, not of this list. The two
    // pointers must stay declared ahead of the references and the sharer, which are made from
    // them.
    PositionSharingTest()
        : m_sourcePtr(std::make_shared<FakePositionSource>())
        , m_posterPtr(std::make_shared<FakePoster>())
        , m_source(*m_sourcePtr)
        , m_poster(*m_posterPtr)
        , m_sharer(m_sourcePtr, m_posterPtr, m_clock)
    {}

    // Hands over the whole new list: orders left out of it are no longer shared, and an empty list
    // ends sharing.
    void share(QStringList ids) { test::runTask(m_sharer.setOrders(std::move(ids))); }
    // A reading taken now.
    void read(double accuracy = 10, std::optional<double> speed = {})
    {
        m_source.push(fixAt(m_clock.now(), accuracy, speed));
    }
    // Sums over all posts, so a batch of three counts as three, and a fix posted twice counts
    // twice.
    int postedFixes() const
    {
        int count = 0;
        for (const FakePoster::Post &post : m_poster.posts)
            count += int(post.fixes.size());
        return count;
    }

    std::shared_ptr<FakePositionSource> m_sourcePtr;
    std::shared_ptr<FakePoster> m_posterPtr;
    FakePositionSource &m_source;
    FakePoster &m_poster;
    DeliveryLocationSharer m_sharer;
};

TEST(GeoFixTest, JsonCarriesUtcMillisecondsAndOnlyKnownHeadingAndSpeed)
{
    // Kathmandu is 5:45 ahead of UTC, so 10:15:30.007 there becomes 04:30:30.007Z. The odd offset
    // and the 7 ms show that neither minutes nor leading zeros get lost.
    GeoFix fix = fixAt(QDateTime(QDate(2025, 3, 5), QTime(10, 15, 30, 7),
                                 QTimeZone(QByteArrayLiteral("Asia/Kathmandu"))),
                       12.5, 3.25);
    // A negative heading means unknown and is left out of the JSON.
    fix.heading = -1;
    EXPECT_EQ(fix.toJson().dump(),
              R"({"lat":27.7,"lng":85.3,"at":"2025-03-05T04:30:30.007Z","accuracy":12.5,)"
              R"("speed":3.25})");
    fix.speed = -0.5;
    // Zero is a real heading, due north, and must be written, while the negative speed set above
    // now goes missing instead.
    fix.heading = 0;
    EXPECT_EQ(fix.toJson().dump(),
              R"({"lat":27.7,"lng":85.3,"at":"2025-03-05T04:30:30.007Z","accuracy":12.5,)"
              R"("heading":0.0})");
}

// Parsing is lenient: a field of the wrong type, or a number too large for 64 bits such as 1e300,
// reads as absent and doesn't fail the whole answer.
TEST(PositionPostResultTest, ReadsRoundedNumbersAndIndexedRejections)
{
    // Amounts are rounded, 2.6 to 3 and 4999.5 to 5000, but an index is cut down, 1.9 to 1. In the
    // list of rejections the string index "2" and the bare 3 are skipped, and an entry without a
    // code keeps its index with an empty one. A list given as an object counts as no rejections.
    const struct
    {
        const char *body;
        std::optional<qint64> accepted;
        std::optional<qint64> interval;
        std::map<qint64, QString> rejected;
    } cases[] = {
        {R"({"accepted":2.6,"intervalMs":4999.5})", 3, 5000, {}},
        {R"({"accepted":"2","intervalMs":null})", std::nullopt, std::nullopt, {}},
        {R"({"rejected":[{"index":1.9,"code":"stale"},{"index":"2"},3,{"index":4}]})",
         std::nullopt,
         std::nullopt,
         {{1, QStringLiteral("stale")}, {4, QString()}}},
        {R"({"rejected":{"index":1},"intervalMs":1e300})", std::nullopt, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const PositionPostResult result = PositionPostResult::fromMap(ordered_json::parse(c.body));
        EXPECT_EQ(result.accepted, c.accepted) << c.body;
        EXPECT_EQ(result.intervalMs, c.interval) << c.body;
        EXPECT_EQ(result.rejected, c.rejected) << c.body;
    }
}

TEST(PositionBufferTest, KeepsTheNewest120AndBatchesTheOldest20)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    PositionBuffer buffer;
    // Keeps the pointers, so the checks below compare the very same fix objects and not just equal
    // values.
    std::vector<GeoFixRef> fixes;
    // One more than the buffer holds: appending the 121st pushes out fixes[0], and the oldest left
    // is fixes[1].
    for (int i = 0; i < 121; ++i) {
        fixes.push_back(std::make_shared<const GeoFix>(fixAt(start.addSecs(i))));
        buffer.append(fixes.back());
    }
    EXPECT_EQ(buffer.length(), 120);
    // Peeking takes nothing out. The batch stays buffered until commit(), so a failed post loses
    // no fixes.
    const std::vector<GeoFixRef> batch = buffer.peekBatch(start.addSecs(121));
    ASSERT_EQ(batch.size(), 20u);
    EXPECT_EQ(batch.front(), fixes[1]);
    EXPECT_EQ(batch.back(), fixes[20]);

    // A fix appended while the batch was in flight stays after commit.
    const GeoFixRef late = std::make_shared<const GeoFix>(fixAt(start.addSecs(122)));
    buffer.append(late);
    // The late fix found the buffer full and pushed out fixes[1], which is part of the batch.
    // Commit therefore finds only fixes[2] to fixes[20] and removes 19: 120 - 19 = 101. Removing
    // the first 20 by count would also take fixes[21], which was not sent.
    buffer.commit(batch);
    EXPECT_EQ(buffer.length(), 101);
    EXPECT_EQ(buffer.peekBatch(start.addSecs(122)).front(), fixes[21]);
}

TEST(PositionBufferTest, FortyFiveBufferedGiveTwentyAndStaleFixesGoUnsent)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    PositionBuffer buffer;
    for (int i = 0; i < 45; ++i)
        buffer.append(std::make_shared<const GeoFix>(fixAt(start.addSecs(i))));
    EXPECT_EQ(buffer.peekBatch(start.addSecs(45)).size(), 20u);
    EXPECT_EQ(buffer.length(), 45);
    // At 550 s the fixes of 0..9 s are older than 540 s: gone for good.
    const std::vector<GeoFixRef> batch = buffer.peekBatch(start.addSecs(550));
    // The fix of second 10 is exactly 540 s old at 550 s and stays, so the age limit is inclusive:
    // 45 - 10 = 35.
    EXPECT_EQ(buffer.length(), 35);
    EXPECT_EQ(batch.front()->time, start.addSecs(10));
}

TEST(SendCadenceTest, IntervalsFollowSpeedAndServerHints)
{
    const QDateTime last(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // The defaults are 5 s when moving and 15 s when still.
    const SendCadence cadence;
    const struct
    {
        // Each limit is inclusive, at 5000 and at 15000 ms. A speed of 1.0 already counts as
        // moving, 0.99 as still, and an unknown speed is paced like moving.
        qint64 afterMs;
        std::optional<double> speed;
        bool taken;
    } cases[] = {
        {4999, std::nullopt, false}, {5000, std::nullopt, true}, {5000, 1.0, true},
        {5000, 0.99, false},         {14999, 0.99, false},       {15000, 0.99, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cadence.shouldSend(last, last.addMSecs(c.afterMs), c.speed), c.taken)
            << c.afterMs << " " << c.speed.value_or(-1);
    // With nothing sent before there is no interval to wait for, even at a standstill.
    EXPECT_TRUE(cadence.shouldSend(std::nullopt, last, 0.0));

    // Hints are held between 3 s and 30 s, and no hint at all leaves the interval as it was.
    EXPECT_EQ(cadence.withServerHint(1000).moving(), 3s);
    EXPECT_EQ(cadence.withServerHint(60000).moving(), 30s);
    EXPECT_EQ(cadence.withServerHint(std::nullopt).moving(), 5s);
    // A hint above 15 s raises the still interval too, so that standing still isn't sent more
    // often than moving.
    const SendCadence hinted = cadence.withServerHint(20000);
    EXPECT_EQ(hinted.moving(), 20s);
    EXPECT_EQ(hinted.still(), 20s);
    // A shorter hint brings the moving interval down to 4 s but leaves the raised still interval
    // at 20 s.
    const SendCadence later = hinted.withServerHint(4000);
    EXPECT_EQ(later.moving(), 4s);
    EXPECT_EQ(later.still(), 20s);
}

TEST_F(PositionSharingTest, AccuracyOfHundredMetresIsUsedAndWorseIsNoReading)
{
    share({QStringLiteral("o1")});
    ASSERT_TRUE(m_source.live());
    read(100.1);
    EXPECT_TRUE(m_poster.posts.empty());
    // The limit is inclusive: 100 m is posted where 100.1 m was dropped.
    read(100);
    ASSERT_EQ(m_poster.posts.size(), 1u);
    EXPECT_EQ(m_poster.posts[0].fixes[0].accuracy, 100);

    // Only usable readings re-arm the watchdog: 100.1 m readings leave it failing at 90 s.
    std::vector<bool> changes;
    const Subscription subscription = m_sharer.listenSensorFailingChanges(
        [&](const bool &failing) { changes.push_back(failing); });
    // 60 s and 30 s add up to 90 s since the reading of 100 m. Had the 100.1 m reading in between
    // counted, only 30 s of silence would have passed.
    m_clock.advance(60s);
    read(100.1);
    m_clock.advance(30s);
    EXPECT_TRUE(m_sharer.sensorFailing());
    // A usable reading ends the failure at once, and listeners hear exactly the two changes.
    read(50);
    EXPECT_FALSE(m_sharer.sensorFailing());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PositionSharingTest, SlowSpeedWaitsFifteenSecondsAndServerHintsPaceIt)
{
    share({QStringLiteral("o1")});
    read(10, 0.0);  // the first fix after a start is always taken
    ASSERT_EQ(postedFixes(), 1);
    // At 0.99 the still interval of 15 s applies: 14999 ms is one short, and the next millisecond
    // completes it.
    m_clock.advance(14999ms);
    read(10, 0.99);
    EXPECT_EQ(postedFixes(), 1);
    m_clock.advance(1ms);
    read(10, 0.99);
    EXPECT_EQ(postedFixes(), 2);

    // The hint comes back with the answer to the next post, so it paces the readings after that
    // one and not the reading that carried it.
    m_poster.nextHint = 20000;
    m_clock.advance(15s);
    read(10, 0.5);
    m_poster.nextHint = 4000;
    // 20 s is just what the first hint now asks of a moving reading. This post's answer brings the
    // 4 s hint.
    m_clock.advance(20s);
    read(10, 2.0);
    EXPECT_EQ(postedFixes(), 4);
    EXPECT_EQ(m_sharer.cadence().moving(), 4s);
    EXPECT_EQ(m_sharer.cadence().still(), 20s);
}

TEST_F(PositionSharingTest, ABacklogDrainsTwentyAPost)
{
    share({QStringLiteral("o1")});
    // Keeps the first post in flight while the readings below pile up behind it.
    m_poster.delay = 300s;
    read();  // its post is held for 300 s
    // 44 readings 5 s apart are all taken, as their speed is unknown, and span 220 s. The first
    // post is still open by then.
    for (int i = 0; i < 44; ++i) {
        m_clock.advance(5s);
        read();
    }
    m_poster.delay = 0ms;
    // 220 s + 81 s = 301 s, just past the held post's 300 s. The 81 s of silence stay below the 90
    // s at which the sensor would count as failing.
    m_clock.advance(81s);
    ASSERT_EQ(m_poster.posts.size(), 2u);
    EXPECT_EQ(m_poster.posts[0].fixes.size(), 1u);
    // The held post committed its fix; the flush-again pass posts 20 of the 44 left.
    EXPECT_EQ(m_poster.posts[1].fixes.size(), 20u);
}

TEST_F(PositionSharingTest, RefusedOrderIsDroppedAndTheOtherStillPosted)
{
    share({QStringLiteral("o1"), QStringLiteral("o2")});
    int dropped = 0;
    const Subscription subscription =
        m_sharer.listenDroppedOrders([&](const SharerEvent &) { ++dropped; });
    // Takes 404 as a refusal of this one order: it is dropped and announced, while o2 gets the
    // same reading.
    m_poster.statuses[QStringLiteral("o1")] = 404;
    read();
    ASSERT_EQ(m_poster.posts.size(), 2u);
    EXPECT_EQ(m_poster.posts[1].orderId, QStringLiteral("o2"));
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(m_sharer.orderIds(), QStringList{QStringLiteral("o2")});
    EXPECT_TRUE(m_source.live());

    // The only order refused: listening stops.
    m_poster.statuses[QStringLiteral("o2")] = 409;
    // Long enough for the cadence to take another reading. The 409 that meets it drops the order
    // just as 404 did.
    m_clock.advance(5s);
    read();
    EXPECT_EQ(dropped, 2);
    EXPECT_FALSE(m_sharer.listening());
    EXPECT_EQ(m_source.cancels, 1);
}

TEST_F(PositionSharingTest, OtherFailuresBackOffTenSecondsKeepingTheFixes)
{
    share({QStringLiteral("o1")});
    // Unlike 404 and 409, a 500 says nothing about the order, so the order and its fix are kept
    // for a later try.
    m_poster.statuses[QStringLiteral("o1")] = 500;
    read();
    ASSERT_EQ(m_poster.posts.size(), 1u);
    m_poster.statuses.clear();
    m_clock.advance(5s);
    read();  // taken but not posted inside the back-off
    EXPECT_EQ(m_poster.posts.size(), 1u);
    // Now 10 s have passed since the failure, so the back-off is over and one post carries the
    // readings of 0, 5 and 10 s.
    m_clock.advance(5s);
    read();
    ASSERT_EQ(m_poster.posts.size(), 2u);
    EXPECT_EQ(m_poster.posts[1].fixes.size(), 3u);
}

TEST_F(PositionSharingTest, SensorErrorsStopListeningUntilRetriedAndEmptyOrdersClearQuietly)
{
    share({QStringLiteral("o1")});
    m_poster.statuses[QStringLiteral("o1")] = 500;
    read();
    // Adding an order must not reset the ones already shared. The buffers are kept for each order,
    // so o2 starts empty.
    share({QStringLiteral("o1"), QStringLiteral("o2")});  // o1 keeps its fix
    m_poster.statuses.clear();
    m_clock.advance(10s);
    read();
    // The failed post, then o1 with its kept fix and the new one, then o2 with the new one alone.
    ASSERT_EQ(m_poster.posts.size(), 3u);
    EXPECT_EQ(m_poster.posts[1].fixes.size(), 2u);
    EXPECT_EQ(m_poster.posts[2].fixes.size(), 1u);
    // The longer list went on using the running sensor subscription.
    EXPECT_EQ(m_source.listens, 1);

    // An error from the source counts as failing at once, without the 90 s of silence, and ends
    // the subscription.
    m_source.fail();
    EXPECT_TRUE(m_sharer.sensorFailing());
    EXPECT_FALSE(m_source.live());
    share({QStringLiteral("o1")});  // while failing only retrySensor listens again
    EXPECT_FALSE(m_source.live());
    m_sharer.retrySensor();
    EXPECT_TRUE(m_source.live());
    EXPECT_EQ(m_source.listens, 2);

    m_source.fail();
    int announced = 0;
    const Subscription subscription =
        m_sharer.listenSensorFailingChanges([&](const bool &) { ++announced; });
    // With nothing left to share the failure no longer matters, so it is cleared without telling
    // listeners.
    share({});
    EXPECT_FALSE(m_sharer.sensorFailing());
    EXPECT_EQ(announced, 0);
    test::runTask(m_sharer.dispose());
}

class TrackPositionRepositoryTest : public test::AppFixture
{
};

TEST_F(TrackPositionRepositoryTest, PostsThePointsAndRefusesAnAnswerThatIsNoObject)
{
    signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    // The space in the order id has to arrive as %20 in the path. The two answers are given in
    // turn, one for each post.
    m_server.onSequence("POST", "/v2/orders/o%201/track/position",
                        {test::ScriptedResponse::json(200, R"({"accepted":1,"intervalMs":8000})"),
                         test::ScriptedResponse::json(200, R"([1])")});
    const TrackPositionRepository repository;
    const GeoFix fix = fixAt(QDateTime(QDate(2025, 3, 5), QTime(1, 2, 3), Qt::UTC));
    const PositionPostResult result =
        test::runTask(repository.postPositions(QStringLiteral("o 1"), {fix}));
    EXPECT_EQ(result.intervalMs, 8000);
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1);
    // Compares the whole body: unknown speed and heading are left out, and the time has
    // milliseconds even when they are zero.
    EXPECT_EQ(
        requests[0].body,
        R"({"points":[{"lat":27.7,"lng":85.3,"at":"2025-03-05T01:02:03.000Z","accuracy":10.0}]})");
    // The second answer has status 200 but is a JSON array, and that alone must make the call
    // throw.
    EXPECT_ANY_THROW(test::runTask(repository.postPositions(QStringLiteral("o 1"), {fix})));
}

}  // namespace
}  // namespace vorna
