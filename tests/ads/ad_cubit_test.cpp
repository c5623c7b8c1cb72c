// The ads of a placement against the fake platform server: when they are asked for, the
// impressions and the clicks.
#include "features/ad/presentation/ad_cubit.h"

#include "core/network/api_service_v2.h"

#include "app_fixture.h"
#include "fake_platform_channel.h"
#include "run_task.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The ids are what the impression counts look for. No widget is built in these tests, so the
// picture addresses are only carried along.
const QByteArray kTwoAds =
    R"({"ads":[{"_id":"a1","title":"One","imageUrl":"http://127.0.0.1/1.png"},
               {"_id":"a2","title":"Two","imageUrl":"http://127.0.0.1/2.png"}]})";

// Starts on wifi, so a test that does not care about the connection has its ads asked for.
class AdCubitTest : public AppFixture
{
protected:
    AdCubitTest() { onConnection("wifi"); }

    // Registers a new answer for the same call, so it can be used again between two loads. The
    // kind is kept as a bare pointer and must outlive the handler, as a string literal does.
    void onConnection(const char *kind)
    {
        m_connection.on(QStringLiteral("check"), [kind](const ordered_json &) -> ordered_json {
            return ordered_json::array({kind});
        });
    }
    // Loads and waits until the holder has left AdLoading.
    void loadAndSettle(AdCubit &cubit, const QString &dealerId = {})
    {
        cubit.load(dealerId);
        // Success and failure both end the wait; the caller checks which it was. A timeout is
        // recorded as a failure but leaves only this helper, not the calling test.
        ASSERT_TRUE(waitUntil([&] { return !cubit.state().is<AdLoading>(); }));
    }
    // Counts requests received, so an impression the server answers with an error counts too.
    int impressions(const char *id) const
    {
        return m_server.requestCount("POST", QByteArray("/v2/ads/") + id + "/impression");
    }
    int adRequests() const { return m_server.requestCount("GET", "/v2/ads"); }

    FakePlatformChannel m_connection{QString::fromLatin1(channels::kConnectivity)};
};

TEST_F(AdCubitTest, OnlyWifiOrEthernetAsksTheServer)
{
    m_server.on("GET", "/v2/ads", ScriptedResponse::json(200, kTwoAds));
    // Every kind but ethernet and wifi must do without a request, even though the server has two
    // ads ready throughout.
    const struct
    {
        const char *kind;
        int requests;
        std::size_t ads;
    } cases[] = {
        {"mobile", 0, 0},    {"none", 0, 0},     {"other", 0, 0},
        {"bluetooth", 0, 0}, {"ethernet", 1, 2}, {"wifi", 1, 2},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.kind);
        // The same GET again would be answered from the client's memory cache.
        ApiServiceV2::clearMemoryCache();
        m_server.clearRequests();
        onConnection(row.kind);
        AdCubit cubit(QStringLiteral("order_success"));
        loadAndSettle(cubit);
        // Not asking is no error: the holder ends loaded, with an empty list.
        ASSERT_TRUE(cubit.state().is<AdLoaded>());
        EXPECT_EQ(cubit.ads().size(), row.ads);
        EXPECT_EQ(adRequests(), row.requests);
        // One impression of the first ad where ads were loaded. For the rows without a request the
        // wait is satisfied at once.
        ASSERT_TRUE(waitUntil([&] { return impressions("a1") == row.requests; }));
    }
}

TEST_F(AdCubitTest, WithoutAConnectivityPluginNothingIsAskedFor)
{
    // A second fake on the same channel, given no handler for the connectivity check, plays the
    // missing plugin.
    FakePlatformChannel silent(QString::fromLatin1(channels::kConnectivity));
    AdCubit cubit(QStringLiteral("home_banner"));
    loadAndSettle(cubit);
    EXPECT_TRUE(cubit.state().is<AdLoaded>());
    EXPECT_EQ(adRequests(), 0);
}

TEST_F(AdCubitTest, ThePlacementAndOnlyANonEmptyDealerIdAreSent)
{
    m_server.on("GET", "/v2/ads", ScriptedResponse::json(200, R"({"ads":[]})"));
    AdCubit home(QStringLiteral("home_banner"));
    // The space in the id shows that the value is percent-encoded in the query.
    loadAndSettle(home, QStringLiteral("d 1"));
    AdCubit placed(QStringLiteral("order_success"));
    // An empty id leaves the parameter out altogether instead of sending it blank.
    loadAndSettle(placed, QString());
    // Two loads, two requests: an empty list records no impression that would add a third.
    ASSERT_EQ(m_server.requests().size(), 2);
    EXPECT_EQ(m_server.requests()[0].rawQuery, "placement=home_banner&dealerId=d%201");
    EXPECT_EQ(m_server.requests()[1].rawQuery, "placement=order_success");
}

TEST_F(AdCubitTest, NothingServedOrAFailureLeavesNoAdsAndReportsNothing)
{
    // A missing or null list counts as an empty answer; only an error status or a dropped
    // connection puts the holder into AdError.
    const struct
    {
        ScriptedResponse answer;
        bool failed;
    } cases[] = {
        {ScriptedResponse::json(200, R"({"ads":[]})"), false},
        {ScriptedResponse::json(200, R"({})"), false},
        {ScriptedResponse::json(200, R"({"ads":null})"), false},
        {ScriptedResponse::json(500, R"({"error":"boom"})"), true},
        {ScriptedResponse::dropped(), true},
    };
    int placement = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.answer.body.toStdString());
        m_server.on("GET", "/v2/ads", row.answer);
        m_server.clearRequests();
        // A placement of its own: no answer of an earlier row stands in from a cache.
        AdCubit cubit(QStringLiteral("slot%1").arg(++placement));
        loadAndSettle(cubit);
        EXPECT_EQ(cubit.state().is<AdError>(), row.failed);
        EXPECT_EQ(cubit.state().is<AdLoaded>(), !row.failed);
        EXPECT_TRUE(cubit.ads().empty());
        // With no ads even index 0 lies outside the list, so nothing may be reported.
        cubit.onPageChanged(0);
        // Once no background task is left, the recorded requests are complete and the loop can
        // rule out any POST.
        EXPECT_EQ(launchedRunning(), 0u);
        for (const RecordedRequest &request : m_server.requests())
            EXPECT_EQ(request.method, "GET");
    }
}

TEST_F(AdCubitTest, EveryPageChangeOntoAnAdRecordsOneImpression)
{
    m_server.on("GET", "/v2/ads", ScriptedResponse::json(200, kTwoAds));
    m_server.on("POST", "/v2/ads/a1/impression", ScriptedResponse::json(200, "{}"));
    // The second ad's impressions fail on the server, which must disturb neither the state nor
    // later impressions.
    m_server.on("POST", "/v2/ads/a2/impression", ScriptedResponse::json(500, "{}"));
    AdCubit cubit(QStringLiteral("order_success"));
    loadAndSettle(cubit);
    ASSERT_TRUE(waitUntil([&] { return impressions("a1") == 1; }));
    // Loading recorded the first ad once. Turning to 1, 0 and 1 adds one for the first and two for
    // the second, so both end at 2.
    cubit.onPageChanged(1);
    cubit.onPageChanged(0);
    cubit.onPageChanged(1);
    // Outside the list: nothing.
    cubit.onPageChanged(2);
    // Both edges are tried: 2 equals the size of the list and -1 lies before its start.
    cubit.onPageChanged(-1);
    ASSERT_TRUE(waitUntil([&] { return impressions("a1") == 2 && impressions("a2") == 2; }));
    // A failed impression changes nothing.
    EXPECT_TRUE(cubit.state().is<AdLoaded>());
    EXPECT_EQ(cubit.ads().size(), 2u);
    // The request at index 0 is the GET for the ads, so index 1 is the impression made by loading.
    // It carries no body.
    const RecordedRequest &first = m_server.requests()[1];
    EXPECT_EQ(first.body, QByteArray());
}

TEST_F(AdCubitTest, ClicksAreReportedExceptForTheBannersThatShip)
{
    m_server.on("POST", "/v2/ads/a1/click", ScriptedResponse::json(500, "{}"));
    AdCubit cubit(QStringLiteral("order_success"));
    // No load comes first: a click needs only the banner's id. The server's 500 must not keep the
    // task from finishing.
    runTask(cubit.recordClick({.id = QStringLiteral("a1")}));
    runTask(cubit.recordClick({.id = QStringLiteral("fallback-1")}));
    runTask(cubit.recordClick({.id = QStringLiteral("fallback-refer")}));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/ads/a1/click"), 1);
    // One request in total, so the failed click was not sent again and the two ids beginning with
    // "fallback-" sent nothing.
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(AdCubitTest, AHolderClosedWhileLoadingStaysAsItWas)
{
    m_server.on("GET", "/v2/ads", ScriptedResponse::json(200, kTwoAds));
    // The answer is held back so that the holder can be closed while its request is under way.
    // This has to be set before load().
    m_server.hold("GET", "/v2/ads");
    AdCubit cubit(QStringLiteral("order_success"));
    cubit.load();
    // The request must have arrived before the close; otherwise the test could close a holder that
    // had not asked yet.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    cubit.close();
    m_server.releaseHeld();
    // Waits until the released answer has been worked through, so the checks below cannot pass
    // merely by running too early.
    ASSERT_TRUE(waitUntil([&] { return launchedRunning() == 0; }));
    EXPECT_TRUE(cubit.state().is<AdLoading>());
    EXPECT_EQ(impressions("a1"), 0);
}

}  // namespace
}  // namespace vorna::test
