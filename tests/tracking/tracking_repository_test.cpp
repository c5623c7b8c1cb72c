// The tracking endpoints against the fake server: paths, bodies and how answers read.
#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/api/tracking_settings_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

class TrackingRepositoryTest : public AppFixture
{
protected:
    TrackingRepositoryTest()
    {
        // googletest builds a new fixture for each test, so each one starts signed in. The token's
        // exp is in seconds and is taken from the fixture's clock, one hour ahead of it.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Valid once a request has been recorded, so call it after runTask has returned and before the
    // next request goes out.
    const RecordedRequest &last() const { return m_server.requests().last(); }

    DeliveryTrackRepository m_tracks;
    TrackingSettingsRepository m_settings;
};

TEST_F(TrackingRepositoryTest, TheTrackIsReadFreshEveryTime)
{
    // The order id "o 1" holds a space, so this path matches only when the repository
    // percent-encodes the id.
    m_server.on("GET", "/v2/orders/o%201/track",
                ScriptedResponse::json(200, R"({"state": "live", "pollSeconds": 4})"));
    EXPECT_EQ(runTask(m_tracks.getTrack(QStringLiteral("o 1"))).state, TrackState::live);
    EXPECT_EQ(runTask(m_tracks.getTrack(QStringLiteral("o 1"))).pollSeconds, 4);
    // Two reads of one track give two requests, which shows that the second answer did not come
    // from a cache.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/orders/o%201/track"), 2);

    // Valid JSON of the wrong shape: a list where the track object belongs is reported as
    // ModelFormatError rather than read as an empty track.
    m_server.on("GET", "/v2/orders/o2/track", ScriptedResponse::json(200, "[1]"));
    EXPECT_THROW(runTask(m_tracks.getTrack(QStringLiteral("o2"))), ModelFormatError);
    m_server.on("GET", "/v2/orders/o3/track",
                ScriptedResponse::json(404, R"({"error": {"code": "trackNotFound"}})"));
    // EXPECT_THROW would check the type alone. The catch also checks the status and the server's
    // own error code, and ADD_FAILURE covers a call that returns normally.
    try {
        runTask(m_tracks.getTrack(QStringLiteral("o3")));
        ADD_FAILURE() << "a 404 answered";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.status(), 404);
        EXPECT_EQ(error.code(), u"trackNotFound");
    }
}

TEST_F(TrackingRepositoryTest, AShareLinkNeedsAUrlAndStoppingDeletesIt)
{
    // One answer for each of the three createShareLink calls below, in this order: a usable url,
    // no url at all, and an empty url. The last two must both throw.
    m_server.onSequence("POST", "/v2/orders/o1/track/share",
                        {ScriptedResponse::json(200, R"({"url": "https://vorna.app/t/abc"})"),
                         ScriptedResponse::json(200, R"({"token": "abc"})"),
                         ScriptedResponse::json(200, R"({"url": ""})")});
    EXPECT_EQ(runTask(m_tracks.createShareLink(QStringLiteral("o1"))), u"https://vorna.app/t/abc");
    // The POST carries an empty JSON object, not an empty body.
    EXPECT_EQ(last().body, "{}");
    EXPECT_THROW(runTask(m_tracks.createShareLink(QStringLiteral("o1"))), ModelFormatError);
    EXPECT_THROW(runTask(m_tracks.createShareLink(QStringLiteral("o1"))), ModelFormatError);

    m_server.on("DELETE", "/v2/orders/o1/track/share", ScriptedResponse::json(200, "{}"));
    runTask(m_tracks.stopSharing(QStringLiteral("o1")));
    EXPECT_EQ(last().method, "DELETE");
}

TEST_F(TrackingRepositoryTest, FleetListsKeepTheObjectItemsInOrder)
{
    // An absent or non-list "items" reads as an empty fleet. Inside a list, entries that are not
    // objects are skipped and the rest keep their order, so 7 and "x" drop out and o1, o2 remain.
    const struct
    {
        const char *body;
        QStringList orderIds;
    } cases[] = {
        {R"({})", {}},
        {R"({"items": {"orderId": "o1"}})", {}},
        {R"({"items": [7, {"orderId": "o1"}, "x", {"orderId": "o2"}]})", {"o1", "o2"}},
    };
    for (const auto &testCase : cases) {
        m_server.on("GET", "/v2/dealers/d1/tracks", ScriptedResponse::json(200, testCase.body));
        m_server.on("GET", "/v2/admin/tracks", ScriptedResponse::json(200, testCase.body));
        // The dealer list and the admin list go through the same loop because both must read the
        // same body alike.
        for (const auto &items : {runTask(m_tracks.fleetForDealer(QStringLiteral("d1"))),
                                  runTask(m_tracks.adminLive())}) {
            QStringList ids;
            for (const FleetItem &item : items)
                ids << item.orderId;
            EXPECT_EQ(ids, testCase.orderIds) << testCase.body;
        }
    }
    // Both lists are read past the memory cache.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/tracks"), 3);
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/tracks"), 3);
    // A bare list at the top level throws, unlike an object without "items", which reads as empty.
    m_server.on("GET", "/v2/admin/tracks", ScriptedResponse::json(200, "[]"));
    EXPECT_THROW(runTask(m_tracks.adminLive()), ModelFormatError);
}

TEST_F(TrackingRepositoryTest, TheSwitchesWriteAndReadEnabledUnlessExactlyFalse)
{
    // The slash in "d/1" must arrive as %2F, or it would split the id into two path segments.
    m_server.on("PATCH", "/v2/admin/tracks/dealers/d%2F1", ScriptedResponse::json(200, "{}"));
    runTask(m_tracks.setDealerTracking(QStringLiteral("d/1"), false));
    // The body is parsed before it is compared, so spacing in the sent text does not matter.
    EXPECT_EQ(ordered_json::parse(last().body.toStdString()), (ordered_json{{"enabled", false}}));

    // Tracking reads as on unless the answer holds a literal false: a missing key, a null and a
    // "tracking" that is not an object all give true.
    const std::pair<const char *, bool> reads[] = {
        {R"({})", true},
        {R"({"tracking": {"enabled": null}})", true},
        {R"({"tracking": "off"})", true},
        {R"({"tracking": {"enabled": false}})", false},
    };
    for (const auto &[body, enabled] : reads) {
        m_server.on("GET", "/v2/admin/config", ScriptedResponse::json(200, body));
        EXPECT_EQ(runTask(m_settings.isEnabled()), enabled) << body;
    }

    // The result follows the server's answer, not the request. With "tracking" present its reading
    // wins, so asking for false and getting {} back gives true. Without "tracking" the asked value
    // is returned.
    const struct
    {
        bool asked;
        const char *answer;
        bool result;
    } writes[] = {
        {false, R"({"brands": []})", false},
        {false, R"({"tracking": {}})", true},
        {true, R"({"tracking": {"enabled": false}})", false},
    };
    for (const auto &write : writes) {
        m_server.on("PATCH", "/v2/admin/config", ScriptedResponse::json(200, write.answer));
        EXPECT_EQ(runTask(m_settings.setEnabled(write.asked)), write.result) << write.answer;
        EXPECT_EQ(ordered_json::parse(last().body.toStdString()),
                  (ordered_json{{"tracking", {{"enabled", write.asked}}}}));
    }
}

}  // namespace
}  // namespace vorna::test
