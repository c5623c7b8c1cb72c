/*
 * Checks place suggestions, place details, reverse geocoding and the masking of the API key
 * against a scripted server. The fixture puts host and key into DotEnv before it creates the
 * LocationSearch. A test then scripts an answer for a path, runs the call to its end with runTask,
 * and compares the result, the callbacks, the recorded requests and the stored counter. The day's
 * search count lives in storage and is shared by search objects, while day changes and timeouts
 * follow m_clock, which the tests move by hand.
 */
#include "core/config/dot_env.h"
#include "core/location/google_maps_settings.h"
#include "core/location/location_search.h"
#include "core/location/place_label.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"

#include "location_printing.h"

#include "fake_clock.h"
#include "fake_platform_server.h"
#include "log_capture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using vorna::LocationSearch;
using vorna::PlaceLatLng;
using vorna::PlaceSuggestion;
using vorna::test::LogCapture;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;
using Query = QList<std::pair<QString, QString>>;

// The key has only characters that a URL leaves unencoded, so a plain text search would find it in
// a quoted request too. Keys that do get encoded are covered by the MaskedApiKey test.
const QString kApiKey = QStringLiteral("AIzaTestKey-123_secret");
const QByteArray kAutocomplete = "/maps/api/place/autocomplete/json";
const QByteArray kDetails = "/maps/api/place/details/json";
const QByteArray kGeocode = "/maps/api/geocode/json";

// Returns a list of pairs rather than a map, so comparisons also cover parameter order and
// repeated names. The query is split before it is decoded, so an encoded ampersand stays inside
// its value.
Query decodedQuery(const vorna::test::RecordedRequest &request)
{
    Query items;
    for (const auto &[name, value] :
         QUrlQuery(QString::fromLatin1(request.rawQuery)).queryItems(QUrl::FullyDecoded))
        items.append({name, value});
    return items;
}

// Both numbers go in as doubles, so 2 is sent as 2.0; a test that needs integers in the answer has
// to write its own body.
QByteArray detailsBody(double lat, double lng)
{
    Json body = Json::parse(R"({"status":"OK","result":{"geometry":{"location":{}}}})");
    body["result"]["geometry"]["location"]["lat"] = lat;
    body["result"]["geometry"]["location"]["lng"] = lng;
    return QByteArray::fromStdString(body.dump());
}

class LocationSearchTest : public testing::Test
{
protected:
    LocationSearchTest()
    {
        // The host ends with an added slash while the expected paths begin with one, so joining
        // them must not leave a double slash.
        vorna::DotEnv::loadFromText("GOOGLE_MAPS_API_KEY=" + kApiKey.toUtf8() +
                                    "\nGOOGLE_MAPS_HOST=" + m_server.baseUrl().toString().toUtf8() +
                                    "/\n");
        // Created here and not as a plain member, because members are built before this body runs
        // and the search would then exist before its settings.
        m_search.emplace();
    }
    // DotEnv is shared by the whole process, so settings left behind would reach the next test.
    ~LocationSearchTest() override { vorna::DotEnv::unload(); }

    // Gathers the three ways a search can end, so a test can also assert that the other two did
    // not happen.
    struct Search
    {
        QList<PlaceSuggestion> suggestions;
        QStringList errors;
        int limits = 0;
    };
    Search search(const QString &input, std::optional<QString> token = std::nullopt)
    {
        Search outcome;
        // The callbacks write into a local by reference, which holds because runTask returns only
        // once the task has its result.
        outcome.suggestions = runTask(m_search->autocompleteWithLatLng(
            input, [&outcome](const QString &error) { outcome.errors.append(error); },
            [&outcome] { ++outcome.limits; }, std::move(token)));
        return outcome;
    }
    std::optional<PlaceLatLng> details(const QString &id,
                                       std::optional<QString> token = std::nullopt)
    {
        return runTask(m_search->getPlaceDetailsForLatLng(id, std::move(token)));
    }
    int count(const QByteArray &path) const { return m_server.requestCount("GET", path); }
    int storedCount() const
    {
        // The default of -1 tells a counter that was never written from one that stands at zero.
        return m_storage.getItem<int>(QStringLiteral("locationSearchCount"), -1);
    }
    QString storedDate() const
    {
        return m_storage.getItem<QString>(QStringLiteral("locationSearchDate"), QString());
    }

    // The order of these members counts: the store needs the folder's path, and m_storage works on
    // the store opened just before it. They are destroyed in reverse, so the folder goes last.
    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = vorna::GetSetStorage::openStore(m_folder.path());
    vorna::GetSetStorage m_storage;
    // Starts at noon UTC, so the local date is 7 March in any zone less than twelve hours from
    // UTC.
    vorna::test::FakeClock m_clock{QDateTime(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC)};
    vorna::test::FakePlatformServer m_server;
    std::optional<LocationSearch> m_search;
};

TEST_F(LocationSearchTest, AutocompleteAsksForNepalAndReadsThePredictions)
{
    m_server.on("GET", kAutocomplete, ScriptedResponse::json(200, R"({"status":"OK","predictions":[
        {"description":"Thamel, Kathmandu","place_id":"p1","types":["sublocality"]},
        {"description":"Thimi","place_id":"p2"}]})"));
    const Search found = search(QStringLiteral("Tha mel&x"), QStringLiteral("session-1"));
    EXPECT_EQ(found.suggestions,
              (QList<PlaceSuggestion>{{"Thamel, Kathmandu", "p1"}, {"Thimi", "p2"}}));
    EXPECT_TRUE(found.errors.isEmpty());
    ASSERT_EQ(m_server.requests().size(), 1);
    // The ampersand and the blank in the input have to arrive as one value, and the session token
    // comes last.
    EXPECT_EQ(decodedQuery(m_server.requests()[0]), (Query{{"input", "Tha mel&x"},
                                                           {"key", kApiKey},
                                                           {"components", "country:np"},
                                                           {"sessiontoken", "session-1"}}));
    // Without a token the parameter is left out altogether, not sent empty.
    search(QStringLiteral("Thimi"));
    EXPECT_EQ(decodedQuery(m_server.requests()[1]),
              (Query{{"input", "Thimi"}, {"key", kApiKey}, {"components", "country:np"}}));
}

TEST_F(LocationSearchTest, AutocompleteAnswers)
{
    struct Case
    {
        const char *name;
        ScriptedResponse response;
        qsizetype suggestions;
        QStringList errors;
    };
    // An answer without results is not an error. For a refusal, the message of the service is
    // reported if there is one and the bare status otherwise; an HTTP failure is reported by its
    // code. Each case spends one search of the day's allowance, so the table has to stay shorter
    // than that.
    const Case cases[] = {
        {"zero results",
         ScriptedResponse::json(200, R"({"status":"ZERO_RESULTS","predictions":[]})"),
         0,
         {}},
        {"no status reads as OK",
         ScriptedResponse::json(200, R"({"predictions":[{"description":"A","place_id":"a"}]})"),
         1,
         {}},
        {"predictions not a list",
         ScriptedResponse::json(200, R"({"status":"OK","predictions":{}})"),
         0,
         {}},
        {"null", ScriptedResponse::json(200, "null"), 0, {}},
        {"refusal with message",
         ScriptedResponse::json(200,
                                R"({"status":"REQUEST_DENIED","error_message":"Key expired"})"),
         0,
         {"Key expired"}},
        {"refusal without message",
         ScriptedResponse::json(200, R"({"status":"OVER_QUERY_LIMIT"})"),
         0,
         {"OVER_QUERY_LIMIT"}},
        {"HTTP failure", ScriptedResponse::json(503, "{}"), 0, {"Request failed: 503"}},
    };
    for (const Case &c : cases) {
        m_server.on("GET", kAutocomplete, c.response);
        const Search found = search(QStringLiteral("Patan"));
        EXPECT_EQ(found.suggestions.size(), c.suggestions) << c.name;
        EXPECT_EQ(found.errors, c.errors) << c.name;
    }
}

TEST_F(LocationSearchTest, MalformedAutocompleteAnswersReportAnError)
{
    // One bad prediction spoils the whole answer: in the fourth body the first entry is complete,
    // yet nothing is returned because the second has no place_id. A null or non-list predictions
    // field differs from a null entry inside the list, which is an error.
    const char *bodies[] = {
        "<html>",
        "[1,2]",
        "\"OK\"",
        R"({"status":"OK","predictions":[{"description":"A","place_id":"a"},{"description":"B"}]})",
        R"({"predictions":[{"description":1,"place_id":"a"}]})",
        R"({"predictions":[null]})",
    };
    for (const char *body : bodies) {
        m_server.on("GET", kAutocomplete, ScriptedResponse::json(200, body));
        const Search found = search(QStringLiteral("Patan"));
        EXPECT_TRUE(found.suggestions.isEmpty()) << body;
        EXPECT_EQ(found.errors.size(), 1) << body;
    }
}

TEST_F(LocationSearchTest, DailyAllowanceCountsEverySentSearch)
{
    // Taken in local time, as the stored date is, so the allowance renews with the user's day and
    // not with the UTC one.
    const QString today = m_clock.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    // A refusal and a network failure count like answered searches.
    m_server.on("GET", kAutocomplete,
                ScriptedResponse::json(200, R"({"status":"REQUEST_DENIED"})"));
    EXPECT_EQ(search(QStringLiteral("Bhaktapur")).errors.size(), 1);
    EXPECT_EQ(storedCount(), 1);
    m_server.on("GET", kAutocomplete, ScriptedResponse::dropped());
    EXPECT_EQ(search(QStringLiteral("Bhaktapur")).errors.size(), 1);
    EXPECT_EQ(storedCount(), 2);
    m_server.on("GET", kAutocomplete, ScriptedResponse::json(200, R"({"status":"OK"})"));
    // Starts at 3 because the refusal and the dropped request have used two. The last pass, with i
    // equal to the allowance, is still let through; the limit strikes at the search after it.
    for (int i = 3; i <= LocationSearch::kDailySearchAllowance; ++i) {
        EXPECT_EQ(search(QStringLiteral("Bhaktapur")).limits, 0);
        EXPECT_EQ(storedCount(), i);
    }
    EXPECT_EQ(storedDate(), today);
    const int sent = count(kAutocomplete);

    // Past the allowance, the limit callback fires instead of the error callback, nothing is sent,
    // and the counter stays where it is.
    const Search refused = search(QStringLiteral("Bhaktapur"));
    EXPECT_EQ(refused.limits, 1);
    EXPECT_TRUE(refused.errors.isEmpty());
    EXPECT_EQ(count(kAutocomplete), sent);
    EXPECT_EQ(storedCount(), LocationSearch::kDailySearchAllowance);

    // Another search object on the same device shares the count.
    LocationSearch other;
    int limits = 0;
    // The new object finds the used-up count in storage. It is given no error callback, so this
    // path has to work without one.
    runTask(other.autocompleteWithLatLng(QStringLiteral("x"), nullptr, [&limits] { ++limits; }));
    EXPECT_EQ(limits, 1);

    // A day later the stored date no longer matches, so counting starts over, and the search that
    // notices this is itself counted as number 1.
    m_clock.advance(std::chrono::hours(24));
    EXPECT_EQ(search(QStringLiteral("Bhaktapur")).limits, 0);
    EXPECT_EQ(storedCount(), 1);
    EXPECT_NE(storedDate(), today);
    EXPECT_EQ(count(kAutocomplete), sent + 1);
}

TEST_F(LocationSearchTest, DetailsAreCachedOnlyForRequestsWithoutASessionToken)
{
    m_server.on("GET", kDetails, ScriptedResponse::json(200, detailsBody(27.7, 85.3)));
    EXPECT_EQ(details(QStringLiteral("p1")), (PlaceLatLng{27.7, 85.3}));
    EXPECT_EQ(details(QStringLiteral("p1")), (PlaceLatLng{27.7, 85.3}));
    // Two calls but one request: the second was answered from the cache.
    EXPECT_EQ(count(kDetails), 1);
    EXPECT_EQ(decodedQuery(m_server.requests()[0]),
              (Query{{"place_id", "p1"}, {"fields", "geometry/location"}, {"key", kApiKey}}));

    details(QStringLiteral("p1"), QStringLiteral("s1"));
    details(QStringLiteral("p1"), QStringLiteral("s1"));
    // Both calls with a token went out although p1 was cached, so the count rises from 1 to 3. A
    // token skips reading the cache but not writing to it, as p2 shows below.
    EXPECT_EQ(count(kDetails), 3);
    EXPECT_EQ(decodedQuery(m_server.requests()[1]).last(),
              (std::pair<QString, QString>{"sessiontoken", "s1"}));

    // An answer with a token still refreshes the cache.
    m_server.on("GET", kDetails, ScriptedResponse::json(200, detailsBody(1.5, 2)));
    EXPECT_EQ(details(QStringLiteral("p2"), QStringLiteral("s2")), (PlaceLatLng{1.5, 2.0}));
    EXPECT_EQ(details(QStringLiteral("p2")), (PlaceLatLng{1.5, 2.0}));
    // Only the call with the token was sent, 3 + 1 = 4; the one after it found p2 in the cache.
    EXPECT_EQ(count(kDetails), 4);
}

TEST_F(LocationSearchTest, DetailsCacheDropsTheOldestPlace)
{
    m_server.on("GET", kDetails, ScriptedResponse::json(200, detailsBody(27.7, 85.3)));
    const auto id = [](int i) { return QStringLiteral("p%1").arg(i); };
    // Stores p0 to p98, which is 99 places, with p0 as the oldest.
    for (int i = 0; i < 99; ++i)
        details(id(i));
    // Fetching p0 again moves it to the newest end; the 100th place then drops p1.
    details(id(0), QStringLiteral("s"));
    details(id(99));
    // Clears the record of the filling phase, so the counts below belong to the probes alone.
    m_server.clearRequests();
    details(id(0));
    details(id(99));
    // With p1 gone, p2 is the oldest place left, so finding it shows that only one place was
    // dropped. The probe for p1 has to come last, because fetching it stores it again and could
    // push out another.
    details(id(2));
    EXPECT_EQ(count(kDetails), 0);
    details(id(1));
    EXPECT_EQ(count(kDetails), 1);
}

TEST_F(LocationSearchTest, DetailsAnswersWithoutAPlace)
{
    // A coordinate in text form is refused, not converted, and a missing level anywhere on the way
    // down to the location gives no place instead of a failure.
    const char *bodies[] = {
        R"({"status":"NOT_FOUND"})",
        R"({"status":"REQUEST_DENIED","error_message":"bad"})",
        R"({"status":"OK","result":{"geometry":{"location":{"lat":"27.7","lng":85.3}}}})",
        R"({"status":"OK","result":{"geometry":{}}})",
        R"({"status":"OK","result":[]})",
        R"({"status":"OK"})",
        "[]",
        "null",
        "not json",
    };
    for (const char *body : bodies) {
        m_server.on("GET", kDetails, ScriptedResponse::json(200, body));
        EXPECT_EQ(details(QStringLiteral("p")), std::nullopt) << body;
    }
    // The body is a complete place, so it is the status 404 alone that has to turn it down.
    m_server.on("GET", kDetails, ScriptedResponse::json(404, detailsBody(1, 2)));
    EXPECT_EQ(details(QStringLiteral("p")), std::nullopt);
    m_server.on("GET", kDetails, ScriptedResponse::dropped());
    EXPECT_EQ(details(QStringLiteral("p")), std::nullopt);
    // Nothing was cached on the way.
    m_server.clearRequests();
    // Asks for the same id as the failures above. A remembered failure would answer it without a
    // request, and the count would be 0.
    details(QStringLiteral("p"));
    EXPECT_EQ(count(kDetails), 1);
    // An integer is a number.
    m_server.on(
        "GET", kDetails,
        ScriptedResponse::json(200, R"({"result":{"geometry":{"location":{"lat":27,"lng":85}}}})"));
    // The answer has no status field, which reads as OK here just as it does for suggestions.
    EXPECT_EQ(details(QStringLiteral("p")), (PlaceLatLng{27.0, 85.0}));
}

TEST_F(LocationSearchTest, ReverseGeocodeLabelsThePoint)
{
    m_server.on("GET", kGeocode, ScriptedResponse::json(200, R"({"status":"OK","results":[
        {"address_components":[
            {"long_name":"Kathmandu","types":["locality","political"]},
            {"long_name":"Bagmati Province","types":["administrative_area_level_1"]},
            {"long_name":"Nepal","types":["country","political"]}]}]})"));
    // The province is passed over because a locality is present, and the country is added after
    // it.
    EXPECT_EQ(runTask(m_search->reverseGeocode(27.7, 85.0)), QStringLiteral("Kathmandu, Nepal"));
    ASSERT_EQ(m_server.requests().size(), 1);
    // The whole number 85 is sent as 85.0, so both coordinates keep a decimal part.
    EXPECT_EQ(decodedQuery(m_server.requests()[0]),
              (Query{{"latlng", "27.7,85.0"},
                     {"language", "en"},
                     {"result_type", "locality|sublocality|administrative_area_level_2"},
                     {"key", kApiKey}}));
    // No allowance is used.
    EXPECT_EQ(storedCount(), -1);

    // The second answer names only a country, which is too coarse for a label, and the last one
    // says OK in its body but fails by its HTTP status.
    const struct
    {
        int status;
        const char *body;
    } failures[] = {
        {200, R"({"status":"ZERO_RESULTS","results":[]})"},
        {200,
         R"({"results":[{"address_components":[{"long_name":"Nepal","types":["country"]}]}]})"},
        {200, "[]"},
        {200, "garbage"},
        {500, R"({"status":"OK"})"}};
    for (const auto &failure : failures) {
        m_server.on("GET", kGeocode, ScriptedResponse::json(failure.status, failure.body));
        EXPECT_EQ(runTask(m_search->reverseGeocode(27.7, 85.3)), std::nullopt) << failure.body;
    }
}

TEST(PlaceLabelFromGeocode, Cases)
{
    struct Case
    {
        const char *name;
        const char *results;
        std::optional<QString> label;
    };
    // A label is the most local name found, with sublocality ahead of locality and locality ahead
    // of province, followed by the country if there is one. A name without a country stands alone,
    // but a country without a name gives nothing. In the case of unusable components, Lalitpur is
    // taken from its second entry, whose types list holds a number but also the word locality.
    const Case cases[] = {
        {"sublocality before locality",
         R"([{"address_components":[{"long_name":"Thamel","types":["sublocality_level_1"]},
             {"long_name":"Kathmandu","types":["locality"]},{"long_name":"Nepal","types":["country"]}]}])",
         QStringLiteral("Thamel, Nepal")},
        {"province and country",
         R"([{"address_components":[{"long_name":"Bagmati Province","types":["administrative_area_level_1"]},
             {"long_name":"Nepal","types":["country"]}]}])",
         QStringLiteral("Bagmati Province, Nepal")},
        {"locality only",
         R"([{"address_components":[{"long_name":"Pokhara","types":["locality"]}]}])",
         QStringLiteral("Pokhara")},
        {"only the first result counts",
         R"([{"address_components":[]},{"address_components":[{"long_name":"Nepal","types":["country"]}]}])",
         std::nullopt},
        {"unusable components skipped",
         R"([{"address_components":[7,{"long_name":"","types":["locality"]},{"long_name":5,"types":["locality"]},
             {"long_name":"Lalitpur","types":"locality"},{"long_name":"Lalitpur","types":[1,"locality"]},
             {"long_name":"Nepal"},{"long_name":"Nepal","types":["country"]}]}])",
         QStringLiteral("Lalitpur, Nepal")},
        {"components not a list", R"([{"address_components":{"a":1}}])", std::nullopt},
        {"first result not an object", R"([3])", std::nullopt},
        {"empty", "[]", std::nullopt},
        {"null", "null", std::nullopt},
        {"not a list", R"({"address_components":[]})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorna::placeLabelFromGeocode(Json::parse(c.results)), c.label) << c.name;
}

TEST_F(LocationSearchTest, TheKeyNeverShowsInErrorsOrLogs)
{
    LogCapture log;
    QStringList errors;
    // Gives all three services the same answer. Only the search reports errors through a callback,
    // so each run adds one entry to the list; what the other two calls say can show up only in the
    // log.
    const auto run = [&](ScriptedResponse response) {
        m_server.on("GET", kAutocomplete, response);
        m_server.on("GET", kDetails, response);
        m_server.on("GET", kGeocode, response);
        errors += search(QStringLiteral("Patan")).errors;
        details(QStringLiteral("p"));
        runTask(m_search->reverseGeocode(27.7, 85.3));
    };
    run(ScriptedResponse::dropped());
    run(ScriptedResponse::json(200, "<html>"));
    run(ScriptedResponse::json(403, "{}"));
    // The service echoing the key in its message.
    run(ScriptedResponse::json(
        200, QByteArrayLiteral(R"({"status":"REQUEST_DENIED","error_message":"The key )") +
                 kApiKey.toUtf8() + R"( is invalid"})"));
    // Four runs with one error each; this also guards the indexes used below.
    ASSERT_EQ(errors.size(), 4);
    // The network failure quotes the request with the key masked.
    EXPECT_TRUE(errors[0].contains(QLatin1String("key=***"))) << errors[0].toStdString();
    EXPECT_EQ(errors[3], QStringLiteral("The key *** is invalid"));
    // Without a lower bound, the loop below would pass just as well on a log that captured
    // nothing.
    EXPECT_GE(log.lines().size(), 8);
    for (const QString &text : errors + log.lines())
        EXPECT_FALSE(text.contains(kApiKey)) << text.toStdString();
}

TEST_F(LocationSearchTest, AStalledAnswerTimesOut)
{
    ScriptedResponse stalled = ScriptedResponse::json(200, R"({"status":"OK"})");
    // Far longer than the fake time the test lets pass, 14 + 3 * 16 = 62 seconds at most, so the
    // answer cannot arrive before the timeout.
    stalled.delay = std::chrono::hours(1);
    m_server.on("GET", kAutocomplete, stalled);
    bool done = false;
    QStringList errors;
    auto task = m_search->autocompleteWithLatLng(
        QStringLiteral("Patan"), [&errors](const QString &error) { errors.append(error); },
        nullptr);
    // The coroutine reaches its captures through the lambda object, so the lambda must outlive it.
    // Keeping it in a named local does that; calling a temporary lambda would leave the captures
    // dangling at the first suspension.
    auto waiter = [&]() -> QCoro::Task<void> {
        co_await task;
        done = true;
    };
    auto running = waiter();
    // The clock may move only after the request has reached the server. Moved earlier, the time
    // could pass before the timeout had started to count.
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count(kAutocomplete) == 1; }));
    m_clock.advance(std::chrono::seconds(14));
    // The condition is never true, so this runs the event loop for the full 50 ms and gives a
    // timeout that fires too early the chance to show itself.
    vorna::test::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    // The first step brings the total to 14 + 16 = 30 seconds. Moving in steps lets the event loop
    // run in between, so a timer set after one step can still fire at the next.
    for (int step = 0; step < 3 && !done; ++step) {
        m_clock.advance(std::chrono::seconds(16));
        vorna::test::waitUntil([&] { return done; }, std::chrono::seconds(2));
    }
    ASSERT_TRUE(done);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("Timeout"))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(kApiKey));
}

TEST_F(LocationSearchTest, ARequestMayOutliveItsSearch)
{
    ScriptedResponse slow = ScriptedResponse::json(200, detailsBody(27.7, 85.3));
    slow.delay = std::chrono::milliseconds(50);
    m_server.on("GET", kDetails, slow);
    // A details body serves here as well: its status is OK and it has no predictions, which makes
    // an empty list without an error.
    m_server.on("GET", kAutocomplete, slow);
    auto search = std::make_unique<LocationSearch>();
    auto place = search->getPlaceDetailsForLatLng(QStringLiteral("p1"));
    QStringList errors;
    auto suggestions = search->autocompleteWithLatLng(
        QStringLiteral("Patan"), [&errors](const QString &error) { errors.append(error); },
        nullptr);
    // QCoro tasks start when they are called, so both requests are under way when the search is
    // destroyed. The tasks must therefore own what they still need and not reach back into the
    // object.
    search.reset();
    EXPECT_EQ(runTask(std::move(place)), (PlaceLatLng{27.7, 85.3}));
    EXPECT_TRUE(runTask(std::move(suggestions)).isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST(MaskedApiKey, ReplacesThePlainAndTheEncodedKey)
{
    struct Case
    {
        QString text;
        QString key;
        QString masked;
    };
    // The key is masked wherever it stands, not just after key=. In its encoded form the hex
    // digits may be in either case, so %2B and %2f both match. An empty key leaves the text as it
    // is, since a plain replacement would match between all characters.
    const Case cases[] = {
        {"uri=https://h/p?key=abc&x=abc", "abc", "uri=https://h/p?key=***&x=***"},
        {"key=a%2Bb%2fc and a+b/c", "a+b/c", "key=*** and ***"},
        {"nothing to hide", "", "nothing to hide"},
        {"no key here", "secret", "no key here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorna::maskedApiKey(c.text, c.key), c.masked) << c.text.toStdString();
}

// Runs without the fixture because it needs other settings, so it opens its own store and loads
// and unloads DotEnv itself.
TEST(LocationSearchSettings, WithoutAHostSearchesFailPlainly)
{
    QTemporaryDir folder;
    vorna::GetSetStorage::openStore(folder.path());
    // The host is the word null, which has to count as not set instead of being used as a host
    // name.
    vorna::DotEnv::loadFromText("GOOGLE_MAPS_API_KEY=k\nGOOGLE_MAPS_HOST=null\n");
    LocationSearch search;
    QStringList errors;
    const auto found = runTask(search.autocompleteWithLatLng(
        QStringLiteral("Patan"), [&errors](const QString &error) { errors.append(error); },
        nullptr));
    EXPECT_TRUE(found.isEmpty());
    // The search reports the missing setting through its callback, while reverse geocoding, which
    // takes no callback, can only return no label.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("not configured")));
    EXPECT_EQ(runTask(search.reverseGeocode(1, 2)), std::nullopt);
    vorna::DotEnv::unload();
}

}  // namespace
