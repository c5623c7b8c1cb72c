/*
 * Checks how coverage areas are fetched, stored, tested against a position and turned into map
 * polygons. Tests on the fixture script one endpoint with answer() and then call the repository,
 * which keeps a good answer in m_storage and returns to it when a later one fails. The other tests
 * hand JSON or numbers straight to the parsing functions and to GeoPoint. Both coordinate orders
 * occur side by side: polygons in JSON put longitude first, while position texts and GeoPoint put
 * latitude first.
 */
#include "core/location/coverage_areas.h"
#include "core/location/coverage_repository.h"
#include "core/network/api_service_v2.h"
#include "core/theme/vorna_colors.h"

#include "location_printing.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace {

using Json = nlohmann::ordered_json;
using vorna::CoverageItem;
using vorna::CoverageRepository;
using vorna::GeoPoint;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

// Two dealers: a triangle around Kathmandu and a square to its east.
const QByteArray kAreas = R"({"items":[
    {"businessPhone":"9841000001","businessName":"Everest Gas","polygon":{"type":"Polygon",
     "coordinates":[[[85.3,27.7],[85.4,27.7],[85.4,27.8]]]}},
    {"businessPhone":9841000002,"businessName":"Lalitpur LPG","polygon":{"type":"Polygon",
     "coordinates":[[[86.0,27.0],[87.0,27.0],[87.0,28.0],[86.0,28.0],[86.0,27.0]]]}}]})";

// The coordinates are spliced in as raw JSON, so a case can hold any shape, even a wrong one, but
// it must be valid JSON because Json::parse throws on anything else.
Json polygonOf(const char *coordinates)
{
    return Json::parse(std::string(R"({"type":"Polygon","coordinates":)") + coordinates + "}");
}

class CoverageRepositoryTest : public vorna::test::AppFixture
{
protected:
    void answer(ScriptedResponse response)
    {
        // Without this, a second fetch in the same test could be served from the memory of the API
        // service and would not see the newly scripted answer.
        vorna::ApiServiceV2::clearMemoryCache();
        m_server.on("GET", "/v2/coverage/areas", std::move(response));
    }
    // Each call uses a new repository, so whatever survives from one fetch to the next lives
    // outside that object. The temporary lasts until the end of the full expression, and so until
    // runTask has finished the task.
    QList<CoverageItem> fetch() { return runTask(CoverageRepository().fetchCoverageItems()); }
    bool covered(const QString &position)
    {
        return runTask(CoverageRepository().hasCoverageAtLocation(position));
    }
    int requests() const { return m_server.requestCount("GET", "/v2/coverage/areas"); }
};

TEST_F(CoverageRepositoryTest, FetchReadsTheAreasAndKeepsTheAnswer)
{
    answer(ScriptedResponse::json(200, kAreas));
    const QList<CoverageItem> items = fetch();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].businessName(), "Everest Gas");
    EXPECT_EQ(items[0].businessPhone(), "9841000001");
    EXPECT_EQ(items[1].businessPhone(), "9841000002");  // a number in its text form
    EXPECT_EQ(items[1].polygon().at("type"), "Polygon");
    // Compared as parsed JSON so that spacing does not matter; key order still does, because
    // ordered_json keeps its keys in sequence.
    EXPECT_EQ(Json::parse(m_storage.getCoverageCache().toStdString()), Json::parse(kAreas));

    // An answer without items is an answer too: it replaces the cache.
    answer(ScriptedResponse::json(200, R"({"total":0})"));
    EXPECT_TRUE(fetch().isEmpty());
    EXPECT_EQ(m_storage.getCoverageCache(), R"({"total":0})");
}

TEST_F(CoverageRepositoryTest, FailuresFallBackToTheLastGoodAnswer)
{
    answer(ScriptedResponse::json(200, kAreas));
    // This fetch fills the stored cache and is also the result that each failing answer below has
    // to reproduce.
    const QList<CoverageItem> fresh = fetch();
    struct Case
    {
        const char *name;
        ScriptedResponse response;
    };
    // Apart from the first two, these arrive with status 200, so the body alone has to give them
    // away. In the case with the number 3, the item before it is an object, yet the whole answer
    // is refused rather than read in part.
    const Case cases[] = {
        {"network down", ScriptedResponse::dropped()},
        {"server error", ScriptedResponse::json(500, R"({"error":{"code":"internal"}})")},
        {"not JSON", ScriptedResponse::json(200, "<html>busy</html>")},
        {"a list", ScriptedResponse::json(200, "[1,2]")},
        {"items not a list", ScriptedResponse::json(200, R"({"items":{"a":1}})")},
        {"an item not an object", ScriptedResponse::json(200, R"({"items":[{"polygon":{}},3]})")},
        {"null", ScriptedResponse::json(200, "null")},
    };
    for (const Case &c : cases) {
        answer(c.response);
        EXPECT_EQ(fetch(), fresh) << c.name;
        // Looking at the returned items is not enough: a bad answer that overwrote the store would
        // do its damage on the next offline start.
        EXPECT_EQ(Json::parse(m_storage.getCoverageCache().toStdString()), Json::parse(kAreas))
            << c.name;
    }
    // Offline, a position is still tested against the cached areas.
    answer(ScriptedResponse::dropped());
    EXPECT_TRUE(covered(QStringLiteral("27.72,85.38")));
}

TEST_F(CoverageRepositoryTest, WithoutAUsableCacheFailuresGiveNoAreas)
{
    // These fail at different depths: text that is not JSON, JSON that is not an object, and an
    // object whose items are not objects.
    const QString caches[] = {QString(), QStringLiteral("{not json"), QStringLiteral("[1]"),
                              QStringLiteral(R"({"items":[7]})"), QStringLiteral("\"text\"")};
    // Scripted once for the whole loop, since only the stored cache changes from one pass to the
    // next.
    answer(ScriptedResponse::dropped());
    for (const QString &cache : caches) {
        m_storage.setCoverageCache(cache);
        EXPECT_TRUE(fetch().isEmpty()) << cache.toStdString();
        EXPECT_FALSE(covered(QStringLiteral("27.72,85.38"))) << cache.toStdString();
    }
}

TEST_F(CoverageRepositoryTest, AnAnswerInTextFormIsDecoded)
{
    // Wrapping the text in a Json value and dumping it gives a quoted, escaped string, so the
    // server sends JSON whose only content is a string holding more JSON.
    const Json text = Json(std::string(kAreas.constData()));
    answer(ScriptedResponse::json(200, QByteArray::fromStdString(text.dump())));
    EXPECT_EQ(fetch().size(), 2);
    // The decoded object has to be stored. Had the quoted form been kept, parsing it once would
    // give a string, which is not equal to the areas.
    EXPECT_EQ(Json::parse(m_storage.getCoverageCache().toStdString()), Json::parse(kAreas));
}

TEST_F(CoverageRepositoryTest, LocationTestUsesTheAreas)
{
    answer(ScriptedResponse::json(200, kAreas));
    struct Case
    {
        const char *position;
        bool covered;
    };
    // The slanted side runs from 27.7,85.3 to 27.8,85.4, so at latitude 27.72 it lies at longitude
    // 85.32: 85.38 is inside the triangle and 85.31 is outside. The last two cases miss the
    // square, one by going past its east edge at 87, the other by the sign of the latitude.
    const Case cases[] = {
        {"27.72,85.38", true},    // inside the triangle
        {"27.72,85.31", false},   // west of its slanted side
        {" 27.5 , 86.5 ", true},  // inside the closed square, blanks around
        {"27.5,87.5", false},    {"-27.5,86.5", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(covered(QString::fromLatin1(c.position)), c.covered) << c.position;
}

TEST_F(CoverageRepositoryTest, UnreadablePositionsAreNotCoveredAndSendNothing)
{
    answer(ScriptedResponse::json(200, kAreas));
    // Several of these would name a covered point if read leniently: the first with its semicolon
    // and the last in Devanagari digits both spell 27.72 and 85.38. The pair nan,inf is refused
    // although many number parsers accept it.
    const char *positions[] = {"27.72;85.38", "27.72",   "27.72,85.38,10", "ab,cd", "",
                               ",",           "nan,inf", "२७.७२,८५.३८"};
    for (const char *position : positions)
        EXPECT_FALSE(covered(QString::fromUtf8(position))) << position;
    // No request at all shows that the text is parsed before the areas are fetched.
    EXPECT_EQ(requests(), 0);
}

TEST(CoverageParseLatLng, Cases)
{
    using Pair = std::pair<double, double>;
    struct Case
    {
        const char *text;
        std::optional<Pair> parsed;
    };
    // Signs, surrounding blanks, exponents and a missing leading zero are accepted. Hexadecimal is
    // not, although C's strtod would read 0x1A as 26, and an empty half or a third part makes the
    // whole text unreadable.
    const Case cases[] = {
        {"27.7172,85.3240", Pair{27.7172, 85.3240}},
        {"27.7172, 85.3240", Pair{27.7172, 85.3240}},
        {"  -27.5 ,+85 ", Pair{-27.5, 85.0}},
        {"1e1,.5", Pair{10.0, 0.5}},
        {"27.7;85.3", std::nullopt},
        {"27.7", std::nullopt},
        {"27.7,85.3,10", std::nullopt},
        {"ab,cd", std::nullopt},
        {"27.7,", std::nullopt},
        {"0x1A,5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorna::parseLatLng(QString::fromLatin1(c.text)), c.parsed) << c.text;
}

TEST(CoveragePolygonToLatLngs, ReadsTheOutlineLongitudeFirst)
{
    struct Case
    {
        const char *name;
        Json polygon;
        QList<GeoPoint> points;
    };
    // Only the first ring is read, and a third number in a position, such as 1300, is ignored. A
    // position that cannot be read becomes 0,0 instead of being dropped, so five entries still
    // give five points. If the first ring is not a list the result is empty; the next ring is not
    // tried in its place.
    const Case cases[] = {
        {"outline, holes ignored",
         polygonOf("[[[85.3,27.7],[85.4,27.75,1300]],[[1,1],[2,2],[3,3]]]"),
         {GeoPoint(27.7, 85.3), GeoPoint(27.75, 85.4)}},
        {"short or foreign positions are the origin",
         polygonOf(R"([[[85.3],["85.3","27.7"],{"lng":1},null,[85,27]]])"),
         {GeoPoint(0, 0), GeoPoint(0, 0), GeoPoint(0, 0), GeoPoint(0, 0), GeoPoint(27, 85)}},
        {"normalised",
         polygonOf("[[[190,95],[-180,-95],[180,0]]]"),
         {GeoPoint(90, -170), GeoPoint(-90, -180), GeoPoint(0, -180)}},
        {"no coordinates", Json::parse(R"({"type":"Polygon"})"), {}},
        {"empty coordinates", polygonOf("[]"), {}},
        {"first ring not a list", polygonOf("[5,[[1,2],[3,4],[5,6]]]"), {}},
        {"coordinates not a list", polygonOf(R"({"a":1})"), {}},
        {"not an object", Json::parse("[[[1,2]]]"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorna::polygonToLatLngs(c.polygon), c.points) << c.name;
    // Looks at the number itself, so the check does not depend on how GeoPoint compares two
    // points: 190 - 360 = -170.
    EXPECT_DOUBLE_EQ(vorna::polygonToLatLngs(polygonOf("[[[190,95]]]"))[0].longitude(), -170.0);
}

// Latitude is clamped to the range from -90 to 90, while longitude wraps by whole turns into the
// range from -180 up to but not including 180. So 180 becomes -180, and 900, which is two turns
// plus 180, becomes -180 as well.
TEST(CoverageGeoPoint, Normalises)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(GeoPoint(95, 190), GeoPoint(90, -170));
    EXPECT_EQ(GeoPoint(-95, 180).longitude(), -180.0);
    EXPECT_EQ(GeoPoint(0, -180).longitude(), -180.0);
    EXPECT_EQ(GeoPoint(0, -190).longitude(), 170.0);
    EXPECT_EQ(GeoPoint(0, 900).longitude(), -180.0);
    // A value already in range has to come back untouched. Adding 180 and taking it away again
    // would round this one to zero.
    EXPECT_EQ(GeoPoint(0, -1e-300).longitude(), -1e-300);
    // Just past a full turn, rounding decides the exact result, so only the range is tested: -180
    // may occur, 180 may not.
    EXPECT_GE(GeoPoint(0, -360 - 1e-13).longitude(), -180.0);
    EXPECT_LT(GeoPoint(0, -360 - 1e-13).longitude(), 180.0);
    // NaN is not equal to itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(GeoPoint(0, nan).longitude()));
}

TEST(CoverageItemFromMap, IsLenient)
{
    struct Case
    {
        const char *map;
        const char *phone;
        const char *name;
        const char *polygon;
    };
    // Numbers and booleans turn into their JSON text, so 9841.0 keeps its decimal part. Null or
    // missing fields become empty text, a polygon that is not an object becomes an empty object,
    // and a map that is not an object gives an empty item.
    const Case cases[] = {
        {R"({"businessPhone":"98","businessName":"A","polygon":{"type":"Polygon"}})", "98", "A",
         R"({"type":"Polygon"})"},
        {R"({"businessPhone":9841.0,"businessName":true,"polygon":[1]})", "9841.0", "true", "{}"},
        {R"({"businessPhone":null,"polygon":"x"})", "", "", "{}"},
        {R"({})", "", "", "{}"},
        {R"([1,2])", "", "", "{}"},
        {R"("text")", "", "", "{}"},
    };
    for (const Case &c : cases) {
        const CoverageItem item = CoverageItem::fromMap(Json::parse(c.map));
        EXPECT_EQ(item.businessPhone(), c.phone) << c.map;
        EXPECT_EQ(item.businessName(), c.name) << c.map;
        EXPECT_EQ(item.polygon(), Json::parse(c.polygon)) << c.map;
    }
}

TEST(CoverageBuildPolygons, DrawsAreasOfThreeOrMoreCorners)
{
    const auto item = [](const char *coordinates) {
        Json map = Json::object();
        map["polygon"] = polygonOf(coordinates);
        return CoverageItem::fromMap(map);
    };
    // The second item has two corners and the third has no polygon, so neither can be drawn.
    const QList<CoverageItem> items = {item("[[[85.3,27.7],[85.4,27.7],[85.4,27.8]]]"),
                                       item("[[[85.3,27.7],[85.4,27.7]]]"), CoverageItem(),
                                       item("[[[1,1],[2,1],[2,2],[1,2]]]")};
    const QList<vorna::MapPolygon> polygons = CoverageRepository::buildPolygons(items);
    ASSERT_EQ(polygons.size(), 2);
    EXPECT_EQ(polygons[0].id, "coverage_0");
    // The id carries the position in the input list, not in the result: the second polygon drawn
    // comes from item 3. Numbering the results instead would point the id at the wrong item.
    EXPECT_EQ(polygons[1].id, "coverage_3");
    EXPECT_EQ(polygons[1].points.size(), 4);
    EXPECT_EQ(polygons[0].points, vorna::polygonToLatLngs(items[0].polygon()));
    for (const vorna::MapPolygon &polygon : polygons) {
        // The value is in the order alpha, red, green, blue. An alpha of 0x40, or 64 of 255, lets
        // about three quarters of the map show through, while the stroke below is opaque.
        EXPECT_EQ(polygon.fillColor.rgba(), 0x40F0CC7Bu);
        EXPECT_EQ(polygon.strokeColor.rgba(), 0xFF854847u);
        EXPECT_EQ(polygon.strokeWidth, 2);
        EXPECT_FALSE(polygon.onTap);
    }
}

// Borders follow the half-open rule of ray casting: a point on the border shared by two
// neighbouring squares belongs to exactly one of them; the top border belongs to neither.
TEST_F(CoverageRepositoryTest, PointsOnBordersAndCorners)
{
    // Each call replaces the scripted areas with a single ring, so a point is tested against one
    // square at a time. The item has neither name nor phone, which the position test does not
    // need.
    const auto coveredBy = [this](const char *ring, const char *point) {
        answer(ScriptedResponse::json(200, QByteArray(R"({"items":[{"polygon":{"coordinates":[)") +
                                               ring + "]}}]}"));
        return covered(QString::fromLatin1(point));
    };
    // The west ring is left open and the east one repeats its first corner; both forms have to
    // give the same kind of border.
    const char *west = "[[85,27],[86,27],[86,28],[85,28]]";
    const char *east = "[[86,27],[87,27],[87,28],[86,28],[86,27]]";
    struct Case
    {
        const char *point;
        bool inWest;
        bool inEast;
    };
    // West holds latitudes from 27 up to but not including 28 and longitudes from 85 up to but not
    // including 86; east holds the same latitudes and longitudes from 86 up to but not including
    // 87. So 27.5,86 falls to the east square and 27.5,87 to neither.
    const Case cases[] = {
        {"27.5,86", false, true},   // shared edge
        {"27,86", false, true},     // shared corner, bottom
        {"28,86", false, false},    // shared corner, top
        {"27,85.5", true, false},   // bottom edge
        {"28,85.5", false, false},  // top edge
        {"27.5,85", true, false},   // outer west edge
        {"27.5,87", false, false},  // outer east edge
        {"27.5,85.5", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(coveredBy(west, c.point), c.inWest) << c.point;
        EXPECT_EQ(coveredBy(east, c.point), c.inEast) << c.point;
    }
}

}  // namespace
