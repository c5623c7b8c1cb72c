// The fuel-price records and their two reads against the fake server.
#include "features/noc_price/api/noc_location_model.h"
#include "features/noc_price/api/noc_price_model.h"
#include "features/noc_price/api/noc_price_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"

#include <cmath>
#include <limits>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Separates what the reader forgives, such as missing values and odd coordinates, from the one
// thing it refuses, an id of the wrong type.
TEST(NocLocationModelTest, ReadsEachFieldByItsRule)
{
    // A fractional id is cut, not rounded: 12.9 gives 12. A missing or null id gives 0. A latitude
    // alone is kept but does not count as coordinates, which need both numbers; a latitude sent as
    // text, or coordinates sent as a list, are treated as absent.
    const struct
    {
        const char *json;
        qint64 id;
        bool hasLatitude;
        bool hasCoordinates;
    } cases[] = {
        {R"({"id": 12.0, "name": "Kathmandu"})", 12, false, false},
        {R"({"id": 12.9})", 12, false, false},
        {R"({"name": "x"})", 0, false, false},
        {R"({"id": null})", 0, false, false},
        {R"({"id": 3, "coordinates": {"latitude": 27.7}})", 3, true, false},
        {R"({"id": 3, "coordinates": {"latitude": 27.7, "longitude": 85.3}})", 3, true, true},
        {R"({"id": 3, "coordinates": {"latitude": "27.7", "longitude": 85.3}})", 3, false, false},
        {R"({"id": 3, "coordinates": [27.7, 85.3]})", 3, false, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        const NocLocationModel location = NocLocationModel::fromMap(ordered_json::parse(row.json));
        EXPECT_EQ(location.id, row.id);
        EXPECT_EQ(location.latitude.has_value(), row.hasLatitude);
        EXPECT_EQ(location.hasCoordinates(), row.hasCoordinates);
    }
    // Text is refused even when it looks like a number. It stands outside the table because the
    // rows there all expect a location back.
    EXPECT_THROW(NocLocationModel::fromMap(ordered_json::parse(R"({"id": "12"})")),
                 ModelFormatError);
}

TEST(NocLocationModelTest, ShowsTheNepaliNameOnlyWhenThereIsOne)
{
    // An empty Nepali name counts as none, so the English one is shown even when the language is
    // Nepali.
    const NocLocationModel blank =
        NocLocationModel::fromMap(ordered_json::parse(R"({"id": 1, "name": "Pokhara", "nameNe": ""})"));
    EXPECT_EQ(blank.displayName(QStringLiteral("ne")), u"Pokhara");
    const NocLocationModel named = NocLocationModel::fromMap(ordered_json::parse(
        R"({"id": 1, "name": "Pokhara", "nameNe": "पोखरा", "category": "depot"})"));
    EXPECT_EQ(named.displayName(QStringLiteral("ne")), QStringLiteral("पोखरा"));
    EXPECT_EQ(named.displayName(QStringLiteral("en")), u"Pokhara");
    // Gives back a new location and leaves the const original alone; id and category must survive
    // the copy.
    const NocLocationModel moved = named.withCoordinates(28.2, 83.9);
    EXPECT_EQ(moved.id, 1);
    EXPECT_EQ(moved.category, named.category);
    EXPECT_TRUE(moved.hasCoordinates());
}

// Whole amounts have no decimals and others have exactly two, rounded: 171.5 becomes 171.50 and
// 171.456 becomes 171.46.
TEST(NocMoneyTest, WritesWholeRupeesOrTwoDecimals)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {{1850, "1850"}, {1850.0, "1850"}, {171.5, "171.50"}, {171.456, "171.46"},
                 {0, "0"}};
    for (const auto &row : cases)
        EXPECT_EQ(nocMoney(row.value), QString::fromLatin1(row.text)) << row.value;
}

// Latitude runs from 26 to 31 and longitude from 80 to 89, with the end values inside.
TEST(NocBoundsTest, HoldNepalWithBothEnds)
{
    EXPECT_TRUE(nocLatitudeInNepal(26));
    EXPECT_TRUE(nocLatitudeInNepal(31));
    EXPECT_FALSE(nocLatitudeInNepal(25.999));
    EXPECT_FALSE(nocLatitudeInNepal(31.001));
    EXPECT_TRUE(nocLongitudeInNepal(80));
    EXPECT_TRUE(nocLongitudeInNepal(89));
    EXPECT_FALSE(nocLongitudeInNepal(89.01));
    // Each comparison with NaN is false, so a test for lying within the bounds refuses it, while
    // one for lying outside them would let it through.
    EXPECT_FALSE(nocLatitudeInNepal(std::numeric_limits<double>::quiet_NaN()));
}

// Reads one answer with several odd parts that must be tolerated, then a series in which a single
// wrong type must fail the whole answer.
TEST(NocPriceModelTest, ReadsFuelsAndHistoryAndRefusesWrongTypes)
{
    // The text among the fuels and the 3 in the history are not objects and are dropped, which
    // leaves two of three in each list. The unreadable date costs only that date, not the fuel.
    const NocPriceModel model = NocPriceModel::fromMap(ordered_json::parse(R"({
        "location": {"id": 12, "name": "Kathmandu"},
        "lastFetchedAt": "2026-01-05T10:00:00Z",
        "fuels": [
            {"fuel": "lpg", "price": 1850, "unit": "cylinder", "previousPrice": 1900,
             "change": "down", "priceDate": "not a date",
             "history": [{"price": 1850, "priceDate": "2026-01-01T00:00:00Z"}, 3,
                         {"price": 1900.5, "change": "up"}]},
            "skip me",
            {"fuel": "petrol", "price": 171.5}
        ]})"));
    ASSERT_EQ(model.fuels.size(), 2u);
    ASSERT_TRUE(model.lastFetchedAt);
    const NocFuelPrice *lpg = model.fuel(QStringLiteral("lpg"));
    ASSERT_TRUE(lpg);
    EXPECT_EQ(lpg->change, u"down");
    EXPECT_EQ(lpg->previousPrice, 1900);
    EXPECT_FALSE(lpg->priceDate);
    ASSERT_EQ(lpg->history.size(), 2u);
    EXPECT_TRUE(lpg->history[0].priceDate);
    // A missing change stays empty in a history entry, whereas for a fuel, as petrol shows below,
    // it becomes "none".
    EXPECT_FALSE(lpg->history[0].change);
    EXPECT_EQ(lpg->history[1].change, u"up");
    EXPECT_EQ(model.fuel(QStringLiteral("petrol"))->change, u"none");
    // A fuel that is not listed gives a null pointer, so callers have to check before they use the
    // result.
    EXPECT_FALSE(model.fuel(QStringLiteral("diesel")));
    // Null and missing fuels both mean an empty list; an object in that place is an error, as the
    // cases below show.
    EXPECT_TRUE(NocPriceModel::fromMap(ordered_json::parse(R"({"fuels": null})")).fuels.empty());
    EXPECT_TRUE(NocPriceModel::fromMap(ordered_json::object()).fuels.empty());

    // The line is drawn between shape and content: a list entry that is no object is skipped, but
    // an object with a field of the wrong type throws. The last case shows that the id rule for
    // locations also holds inside a price answer.
    for (const char *hostile : {
             R"({"fuels": [{"fuel": "lpg", "price": "1850"}]})",
             R"({"fuels": [{"fuel": "lpg", "price": 1, "previousPrice": "1"}]})",
             R"({"fuels": [{"fuel": "lpg", "price": 1, "history": {}}]})",
             R"({"fuels": [{"fuel": "lpg", "price": 1, "history": [{"price": true}]}]})",
             R"({"fuels": {"lpg": 1}})",
             R"({"location": "Kathmandu"})",
             R"({"location": {"id": "12"}})",
         }) {
        SCOPED_TRACE(hostile);
        EXPECT_THROW(NocPriceModel::fromMap(ordered_json::parse(hostile)), ModelFormatError);
    }
}

// Adds nothing to AppFixture, whose fake server and clock the tests use; it only gives them a
// suite name of their own.
class NocPriceRepositoryTest : public AppFixture
{
};

// Checks what the two reads send as well as what they return, first plain and then fresh.
TEST_F(NocPriceRepositoryTest, ReadsLocationsAndPricesFromTheServer)
{
    m_server.on("GET", "/v2/noc-price/locations",
                ScriptedResponse::json(200, R"({"locations": [{"id": 1, "name": "A"}, 5,
                                                 {"id": 2, "name": "B"}]})"));
    m_server.on("GET", "/v2/noc-price/current",
                ScriptedResponse::json(200, R"({"fuels": [{"fuel": "lpg", "price": 1850}]})"));
    const NocPriceRepository repository;
    const std::vector<NocLocationModel> locations = runTask(repository.getLocations());
    // The 5 between the two depots is dropped, leaving two, and the ASSERT guards the index on the
    // next line.
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[1].name, u"B");
    // A plain read carries no query at all, so equal reads share one address; only a fresh read
    // adds the time.
    EXPECT_TRUE(m_server.requests().last().rawQuery.isEmpty());

    const NocPriceModel price = runTask(repository.getCurrentPrice(12));
    EXPECT_EQ(price.fuels.size(), 1u);
    EXPECT_EQ(m_server.requests().last().rawQuery, "location=12");

    // Fresh reads pass every cache: each reaches the server with its own time.
    m_server.clearRequests();
    runTask(repository.getLocations(true));
    // Without this step both reads would carry the same time and the last check would fail. Five
    // milliseconds is enough to tell them apart.
    m_clock.advance(std::chrono::milliseconds(5));
    runTask(repository.getLocations(true));
    // Two requests for two reads: a cache answering the second would leave the count at one, and
    // the index 1 below would not exist.
    ASSERT_EQ(m_server.requestCount("GET", "/v2/noc-price/locations"), 2);
    EXPECT_TRUE(m_server.requests()[0].rawQuery.startsWith("t="));
    EXPECT_NE(m_server.requests()[0].rawQuery, m_server.requests()[1].rawQuery);
}

// A list of the wrong shape is taken as no depots, while a depot with a wrong id makes the whole
// list fail instead of being left out.
TEST_F(NocPriceRepositoryTest, OddLocationAnswersAreEmptyAndAWrongIdFailsTheList)
{
    EXPECT_TRUE(nocLocationsFromAnswer(ordered_json::array()).empty());
    EXPECT_TRUE(nocLocationsFromAnswer(ordered_json::parse(R"({"locations": {}})")).empty());
    EXPECT_THROW(nocLocationsFromAnswer(ordered_json::parse(R"({"locations": [{"id": "x"}]})")),
                 ModelFormatError);
    // The status is 200 but the body is a list where an object is needed. The test asks only that
    // this throws, not for a particular type.
    m_server.on("GET", "/v2/noc-price/current", ScriptedResponse::json(200, "[]"));
    EXPECT_ANY_THROW(runTask(NocPriceRepository().getCurrentPrice(1)));
    m_server.on("GET", "/v2/noc-price/current", ScriptedResponse::json(500, "{}"));
    // The same location was answered a moment ago, so the read goes through fresh() to be sure
    // that it meets the 500 and not a cached answer.
    EXPECT_THROW(runTask(NocPriceRepository().fresh().getCurrentPrice(1)), ApiException);
}

}  // namespace
}  // namespace vorna::test
