/*
 * Checks how the process-wide resolver chooses between Google map tiles and OpenStreetMap. A test
 * scripts the answer to the session request, resolves a source, then looks at its URL template,
 * its attribution, the log and the number of requests. The resolver keeps its result and shares it
 * between maps, so a test that wants a fresh decision must reset it first. Tile results reported
 * back to the resolver can make it replace a source later.
 */
#include "map_test_server.h"

#include "core/widget/map/vorna_map.h"

#include "log_capture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QTest>

namespace {

using vorna::TileSource;
using vorna::TileSourceResolver;
using vorna::VornaMap;
using vorna::test::kCreateSession;
using vorna::test::kMapsKey;
using vorna::test::LogCapture;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

class TileSourceTest : public vorna::test::MapTestServer
{
protected:
    TileSource resolve() { return runTask(TileSourceResolver::instance().resolve()); }
    QString osmTemplate() const { return m_server.baseUrl().toString() + "/osm/{z}/{x}/{y}.png"; }
    // The session text is pasted into the JSON as it is, so it must not contain quotes or
    // backslashes.
    void answerSession(const QByteArray &session)
    {
        m_server.on("POST", kCreateSession,
                    ScriptedResponse::json(200, R"({"session":")" + session +
                                                    R"(","expiry":"1","tileWidth":512})"));
    }
};

TEST_F(TileSourceTest, SessionRequestIsThePlainPost)
{
    answerSession("abc");
    const TileSource source = resolve();
    ASSERT_EQ(m_server.requestCount("POST", kCreateSession), 1);
    const auto &request = m_server.requests().first();
    EXPECT_EQ(request.rawQuery, "key=" + kMapsKey.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_TRUE(request.header("Authorization").isEmpty());
    EXPECT_TRUE(request.header("X-App-Platform").isEmpty());
    // Parsing and dumping again removes differences in spacing, while ordered_json keeps the keys
    // in the order they were sent. The comparison therefore covers key order as well as values.
    EXPECT_EQ(
        nlohmann::ordered_json::parse(request.body.toStdString()).dump(),
        R"({"mapType":"roadmap","language":"en-US","region":"NP","scale":"scaleFactor2x","highDpi":true})");
    EXPECT_TRUE(source.google);
    EXPECT_EQ(source.urlTemplate, m_server.baseUrl().toString() +
                                      "/v1/2dtiles/{z}/{x}/{y}?session=abc&key=" + kMapsKey);
    EXPECT_EQ(source.attribution,
              "Map data ©" + QString::number(QDate::currentDate().year()) + " Google");
}

TEST_F(TileSourceTest, FallsBackToOpenStreetMapWithItsLogLine)
{
    struct Case
    {
        const char *name;
        ScriptedResponse answer;
        QString line;  // empty: no log line
    };
    // Each answer must lead to OpenStreetMap, but the log differs. A refusal or an answer that is
    // no JSON object writes one line; an object whose session is absent, empty or not a text falls
    // back silently. The dropped connection is matched by "failed (" alone, as the rest is error
    // text from the network layer.
    const Case cases[] = {
        {"refused", ScriptedResponse::json(403, R"({"error":"denied"})"),
         "[VornaMap] Map Tiles session refused (403); using OpenStreetMap tiles"},
        {"no session", ScriptedResponse::json(200, R"({"expiry":"1"})"), {}},
        {"empty session", ScriptedResponse::json(200, R"({"session":""})"), {}},
        {"not a text", ScriptedResponse::json(200, R"({"session":7})"), {}},
        {"not an object", ScriptedResponse::json(200, R"(["session"])"),
         "[VornaMap] Map Tiles session failed (the answer is not a JSON object); using "
         "OpenStreetMap tiles"},
        {"dropped", ScriptedResponse::dropped(), "failed ("},
    };
    for (const Case &c : cases) {
        // Without this the source resolved for the previous case would be returned again and the
        // new answer would never be requested.
        TileSourceResolver::instance().resetForTests();
        m_server.on("POST", kCreateSession, c.answer);
        LogCapture log;
        const TileSource source = resolve();
        EXPECT_FALSE(source.google) << c.name;
        EXPECT_EQ(source.urlTemplate, osmTemplate()) << c.name;
        EXPECT_EQ(source.attribution, "© OpenStreetMap contributors") << c.name;
        const QStringList mapLines = log.lines().filter("[VornaMap]");
        if (c.line.isEmpty()) {
            EXPECT_TRUE(mapLines.isEmpty()) << c.name << mapLines.join('\n').toStdString();
        } else {
            ASSERT_EQ(mapLines.size(), 1) << c.name;
            EXPECT_TRUE(mapLines.first().contains(c.line)) << mapLines.first().toStdString();
        }
        // The key is looked for in the whole log, not just in the map's own lines.
        for (const QString &line : log.lines())
            EXPECT_FALSE(line.contains(kMapsKey)) << c.name << line.toStdString();
    }
}

TEST_F(TileSourceTest, FailureTextNeverShowsTheKey)
{
    // A host that answers nothing: Qt's error text may quote the URL, key and all.
    vorna::DotEnv::loadFromText("GOOGLE_MAPS_API_KEY=" + kMapsKey.toUtf8() +
                                "\nGOOGLE_MAP_TILES_HOST=http://127.0.0.1:1\n");
    LogCapture log;
    EXPECT_FALSE(resolve().google);
    const QStringList lines = log.lines().filter("[VornaMap] Map Tiles session failed (");
    // Requiring the failure line first proves that the error was logged, so the search for the key
    // cannot pass on an empty log.
    ASSERT_EQ(lines.size(), 1);
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(kMapsKey)) << line.toStdString();
}

TEST_F(TileSourceTest, MapsBuiltTogetherShareOneSessionRequest)
{
    m_server.on("POST", kCreateSession, [] {
        ScriptedResponse answer = ScriptedResponse::json(200, R"({"session":"s1"})");
        // The delay keeps the first request unanswered while the second map is built, so the
        // second has to join a request in flight instead of finding a finished result.
        answer.delay = std::chrono::milliseconds(50);
        return answer;
    }());
    VornaMap first({});
    VornaMap second({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.tileSource() && second.tileSource(); }, 5000));
    // Built after the session is known, this map must take the kept source; the count below stays
    // at 1 for all three maps.
    VornaMap third({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return third.tileSource().has_value(); }, 5000));
    EXPECT_EQ(m_server.requestCount("POST", kCreateSession), 1);
    EXPECT_EQ(*first.tileSource(), *third.tileSource());
    EXPECT_TRUE(third.tileSource()->google);
}

TEST_F(TileSourceTest, ExpiredSessionIsMadeOnceMoreThenGivesWayToOpenStreetMap)
{
    m_server.onSequence("POST", kCreateSession,
                        {ScriptedResponse::json(200, R"({"session":"first"})"),
                         ScriptedResponse::json(200, R"({"session":"second"})")});
    const TileSource first = resolve();
    auto &resolver = TileSourceResolver::instance();
    // The first session served tiles, then expired: a new one is made.
    resolver.noteTileLoaded(first);
    resolver.noteTileRefused(first);
    // Several tiles of one view can be refused together. The repeated refusal must not start
    // another session: the count of 2 is the first request plus one replacement.
    resolver.noteTileRefused(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resolver.current() != first; }, 5000));
    EXPECT_EQ(m_server.requestCount("POST", kCreateSession), 2);
    const TileSource second = *resolver.current();
    EXPECT_TRUE(second.urlTemplate.contains("session=second"));
    EXPECT_EQ(resolve(), second);
    // The new one refuses from its first tile: OpenStreetMap, without a third request.
    resolver.noteTileRefused(second);
    EXPECT_EQ(resolver.current()->urlTemplate, osmTemplate());
    EXPECT_EQ(resolve().urlTemplate, osmTemplate());
    EXPECT_EQ(m_server.requestCount("POST", kCreateSession), 2);
}

}  // namespace
