/*
 * Runs ApiServiceV2 against a fake server, with a clock the test moves by hand, and checks both
 * what the caller gets and which requests reached the server. The tests cover the memory cache,
 * the merging of identical GETs, error decoding, token refresh, the change to another address and
 * the receive timeout. Separately created handles share the cache, the requests in flight and the
 * refresh, which is why many tests build a second ApiServiceV2. Request counts are the main
 * evidence: a count that did not rise means the answer came from memory or from a request already
 * under way.
 */
#include "api_fixture.h"

#include "core/config/dot_env.h"
#include "core/network/api_path.h"
#include "core/network/api_repository.h"
#include "core/session/session_expired_notifier.h"

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiException;
using vorna::ApiServiceV2;
using vorna::test::jwt;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

// Each task's body as JSON text, or "error <status> <code>".
QCoro::Task<std::vector<std::string>> outcomesOf(std::vector<QCoro::Task<Json>> tasks)
{
    // QCoro tasks start running when they are created, so the requests are already under way here;
    // awaiting them in turn collects the results without sending them one after another. Catching
    // inside the loop lets one failure become text while the remaining tasks are still awaited.
    std::vector<std::string> outcomes;
    for (auto &task : tasks) {
        std::string outcome;
        try {
            outcome = (co_await task).dump();
        } catch (const ApiException &e) {
            outcome = "error " + std::to_string(e.status()) + ' ' + e.code().toStdString();
        }
        outcomes.push_back(outcome);
    }
    co_return outcomes;
}

using ApiServiceV2Test = vorna::test::ApiFixture;

TEST_F(ApiServiceV2Test, MemoryCacheLastsUnderThreeHundredSeconds)
{
    answer("GET", "/brands", 200, R"([{"id":1}])");
    ApiServiceV2 api;
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json::parse(R"([{"id":1}])"));
    // An entry is served while its age is below 300,000 ms. At 299,999 it is still a hit, here
    // through a new handle; one more millisecond makes a second request. The hit does not extend
    // the entry's life, or that second request would not happen.
    m_clock.advance(std::chrono::milliseconds(299'999));
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"))), Json::parse(R"([{"id":1}])"));
    EXPECT_EQ(count("GET", "/brands"), 1);
    m_clock.advance(std::chrono::milliseconds(1));
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 2);
    // The new answer was stored at 300 s.
    m_clock.advance(std::chrono::seconds(10));
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 2);
}

// A shared read hands out the cached body itself; reading it again, in either form, leaves
// the entry whole.
TEST_F(ApiServiceV2Test, SharedReadsServeTheCachedBodyAgainAndAgain)
{
    answer("GET", "/admin/content/faq", 200, R"({"items":[{"_id":"e1"}]})");
    const Json body = Json::parse(R"({"items":[{"_id":"e1"}]})");
    ApiServiceV2 api;
    const std::shared_ptr<const Json> first =
        runTask(api.getShared(QStringLiteral("/admin/content/faq")));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, body);
    for (int read = 0; read < 2; ++read) {
        const std::shared_ptr<const Json> again =
            runTask(ApiServiceV2().getShared(QStringLiteral("/admin/content/faq")));
        ASSERT_TRUE(again);
        // Comparing addresses shows that repeated reads hand out one object and not equal copies.
        // The pointer held in first keeps that object alive, so a reused address cannot pass by
        // chance.
        EXPECT_EQ(again.get(), first.get());
    }
    EXPECT_EQ(runTask(api.get(QStringLiteral("/admin/content/faq"))), body);
    EXPECT_EQ(count("GET", "/admin/content/faq"), 1);
    // Past the cache, the entry is read anew and the body held before stays as it was.
    const std::shared_ptr<const Json> fresh =
        runTask(api.getShared(QStringLiteral("/admin/content/faq"), true));
    EXPECT_EQ(count("GET", "/admin/content/faq"), 2);
    EXPECT_EQ(*fresh, body);
    EXPECT_EQ(*first, body);
}

TEST_F(ApiServiceV2Test, ExcludedPathsAreNeverServedFromMemory)
{
    struct Case
    {
        const char *path;
        const char *route;
        int requests;
    };
    // The exclusion goes by whole leading segments, not by text prefix: /orders, with a query or a
    // further segment too, and /auth/refresh reach the server twice, while /ordersummary and
    // /authors are cached after one request. The route is a separate field because the server
    // matches the path without its query.
    const Case cases[] = {
        {"/orders/12", "/orders/12", 2},
        {"/orders?page=1", "/orders", 2},
        {"/orders", "/orders", 2},
        {"/auth/refresh", "/auth/refresh", 2},
        {"/ordersummary", "/ordersummary", 1},
        {"/me", "/me", 1},
        {"/authors", "/authors", 1},
    };
    ApiServiceV2 api;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        answer("GET", c.route, 200, "{}");
        runTask(api.get(QString::fromLatin1(c.path)));
        runTask(api.get(QString::fromLatin1(c.path)));
        EXPECT_EQ(count("GET", c.route), c.requests);
        // Two rows share the /orders route; without this reset the second of them would count 4
        // requests instead of 2.
        m_server.clearRequests();
    }
}

TEST_F(ApiServiceV2Test, QueryOrderDoesNotChangeTheKeyButAnEmptyQueryDoes)
{
    answer("GET", "/brands", 200, "[]");
    ApiServiceV2 api;
    // ordered_json keeps b before a, so the two calls differ in the order of their query but find
    // the same entry. The query sent keeps the caller's order, as the last check shows.
    runTask(api.get(QStringLiteral("/brands"), Json{{"b", 1}, {"a", 2}}));
    runTask(api.get(QStringLiteral("/brands"), Json{{"a", 2}, {"b", 1}}));
    EXPECT_EQ(count("GET", "/brands"), 1);
    // An empty object and no query at all have different keys, and neither matches the entry
    // above: 1 + 2 makes 3 requests.
    runTask(api.get(QStringLiteral("/brands"), Json::object()));
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 3);
    EXPECT_EQ(m_server.requests().front().rawQuery, QByteArray("b=1&a=2"));
}

TEST_F(ApiServiceV2Test, QueryValuesAreSentInTextFormAndEncoded)
{
    answer("GET", "/search", 200, "[]");
    // A space goes out as %20 and a plus as %2B, so a server that reads + as a space still gets
    // the text back right. The number keeps its ".0".
    runTask(ApiServiceV2().get(QStringLiteral("/search"),
                               Json{{"q", "a&b=c +"}, {"n", 5.0}, {"ok", true}}));
    EXPECT_EQ(m_server.requests().front().rawQuery, QByteArray("q=a%26b%3Dc%20%2B&n=5.0&ok=true"));
}

TEST_F(ApiServiceV2Test, UsersHaveTheirOwnCacheEntries)
{
    answer("GET", "/me", 200, "{}");
    ApiServiceV2 api;
    // The two tokens differ in their sub claim alone, and the refresh token is the same. The first
    // GET of u2 must go out, and the one after it is a hit, so the count is 2 and not 3.
    signIn(jwt({{"sub", "u1"}}), QStringLiteral("r"));
    runTask(api.get(QStringLiteral("/me")));
    signIn(jwt({{"sub", "u2"}}), QStringLiteral("r"));
    runTask(api.get(QStringLiteral("/me")));
    runTask(api.get(QStringLiteral("/me")));
    EXPECT_EQ(count("GET", "/me"), 2);
}

TEST_F(ApiServiceV2Test, IdenticalGetsInFlightShareOneRequest)
{
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"n":1})");
    // The delay keeps the first request open while the second starts. The second is a forced read,
    // yet it joins: force skips the stored entry, not a request under way.
    slow.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/brands", slow);
    ApiServiceV2 api;
    ApiServiceV2 otherRepository;
    std::vector<QCoro::Task<Json>> tasks;
    tasks.push_back(api.get(QStringLiteral("/brands")));
    tasks.push_back(otherRepository.get(QStringLiteral("/brands"), true));
    EXPECT_EQ(runTask(outcomesOf(std::move(tasks))),
              (std::vector<std::string>{R"({"n":1})", R"({"n":1})"}));
    EXPECT_EQ(count("GET", "/brands"), 1);
}

TEST_F(ApiServiceV2Test, MergedFailureReachesEveryCallerAndCachesNothing)
{
    ScriptedResponse failing = ScriptedResponse::json(500, R"({"error":{"code":"down"}})");
    failing.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/brands", failing);
    ApiServiceV2 api;
    std::vector<QCoro::Task<Json>> tasks;
    tasks.push_back(api.get(QStringLiteral("/brands")));
    tasks.push_back(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(runTask(outcomesOf(std::move(tasks))),
              (std::vector<std::string>{"error 500 down", "error 500 down"}));
    // One request served both callers, so a single 500 became two exceptions. The later GET raises
    // the count to 2, since a failure leaves no entry to serve.
    EXPECT_EQ(count("GET", "/brands"), 1);
    answer("GET", "/brands", 200, "[]");
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 2);
}

TEST_F(ApiServiceV2Test, ForceRefreshAndFreshHandlesSkipTheReadButRefreshTheEntry)
{
    // The bodies 1, 2 and 3 number the requests, so a value tells which request supplied it. The
    // plain read after the forced one gives 2 and the plain read after the fresh one gives 3,
    // which shows that both stored their answers.
    m_server.onSequence("GET", "/v2/brands",
                        {ScriptedResponse::json(200, "1"), ScriptedResponse::json(200, "2"),
                         ScriptedResponse::json(200, "3")});
    ApiServiceV2 api;
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json(1));
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"), true)), Json(2));
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json(2));
    EXPECT_EQ(runTask(api.fresh().get(QStringLiteral("/brands"))), Json(3));
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json(3));
    EXPECT_EQ(count("GET", "/brands"), 3);
}

TEST_F(ApiServiceV2Test, WritesEmptyTheMemoryCacheExceptAdCounters)
{
    struct Case
    {
        const char *method;
        const char *path;
        int status;
        bool cleared;
    };
    // The flag cleared tells whether the cached /brands must be gone afterwards. Writes with a 2xx
    // status clear it, apart from the ad impression and click. A 500 leaves it in place, but 502
    // and 504 clear it, since a gateway's answer does not tell whether the write took place.
    const Case cases[] = {
        {"POST", "/orders", 201, true},
        {"PUT", "/me", 200, true},
        {"PATCH", "/me", 200, true},
        {"DELETE", "/addresses/3", 204, true},
        {"POST", "/ads/5/impression", 200, false},
        {"POST", "/ads/5/click", 200, false},
        {"POST", "/orders", 500, false},
        {"POST", "/orders", 502, true},
        {"POST", "/orders", 504, true},
    };
    answer("GET", "/brands", 200, "[]");
    ApiServiceV2 api;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.method) + ' ' + c.path + ' ' + std::to_string(c.status));
        // Each row starts with one newly stored entry, whatever the row before did to the cache.
        ApiServiceV2::clearMemoryCache();
        runTask(api.get(QStringLiteral("/brands")));
        answer(c.method, c.path, c.status, "{}");
        const QString path = QString::fromLatin1(c.path);
        const QByteArray method(c.method);
        QCoro::Task<Json> write = method == "POST"    ? api.post(path, Json{{"x", 1}})
                                  : method == "PUT"   ? api.put(path, Json{{"x", 1}})
                                  : method == "PATCH" ? api.patch(path, Json{{"x", 1}})
                                                      : api.del(path);
        try {
            runTask(std::move(write));
        } catch (const ApiException &) {
        }
        // Forgets the GET that filled the cache, so the count below is 1 after a clear and 0 on a
        // hit.
        m_server.clearRequests();
        runTask(api.get(QStringLiteral("/brands")));
        EXPECT_EQ(count("GET", "/brands"), c.cleared ? 1 : 0);
    }
}

// A GET still in flight when a write leaves may answer from before it: a GET asked after
// the write does not join it, and its answer is not kept, also when it ends after the write.
TEST_F(ApiServiceV2Test, AWriteEndsJoiningAndCachingOfTheGetsBeforeIt)
{
    m_server.onSequence("GET", "/v2/brands",
                        {ScriptedResponse::json(200, "1"), ScriptedResponse::json(200, "2"),
                         ScriptedResponse::json(200, "3")});
    answer("POST", "/orders", 201, "{}");
    // A held request reaches the server but waits there until releaseHeld, which fixes the order
    // of events without timed delays.
    m_server.hold("GET", "/v2/brands");
    ApiServiceV2 api;
    QCoro::Task<Json> before = api.get(QStringLiteral("/brands"));
    // The first GET must be at the server before the POST leaves; otherwise the write could come
    // first and the case would not arise.
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_server.heldCount() == 1; }));
    runTask(api.post(QStringLiteral("/orders"), Json::object()));
    QCoro::Task<Json> after = api.get(QStringLiteral("/brands"));
    // Two held requests prove that the second GET was sent on its own instead of joining the
    // first.
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_server.heldCount() == 2; }));
    m_server.releaseHeld();
    EXPECT_EQ(runTask(std::move(before)), Json(1));
    EXPECT_EQ(runTask(std::move(after)), Json(2));
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json(2));
    EXPECT_EQ(count("GET", "/brands"), 2);

    // A write that left while the GET was out, its answer lost, still counts.
    m_server.hold("GET", "/v2/brands");
    // The entry with 2 is still in memory, so a plain GET would be a hit and would not reach the
    // server.
    QCoro::Task<Json> during = api.fresh().get(QStringLiteral("/brands"));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.on("POST", "/v2/orders", ScriptedResponse::dropped());
    EXPECT_EQ(failureOf(api.post(QStringLiteral("/orders"), Json::object())).code(),
              QStringLiteral("networkError"));
    m_server.releaseHeld();
    EXPECT_EQ(runTask(std::move(during)), Json(3));
    // Two requests were counted before this part and the held one was the third. This GET goes out
    // as the fourth, so neither the late answer 3 nor the older entry 2 was served.
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 4);
}

TEST_F(ApiServiceV2Test, AMemoryCacheHitCallsNoChannelAndSeesTokenChangesAtOnce)
{
    answer("GET", "/me", 200, "{}");
    ApiServiceV2 api;
    signIn(jwt({{"sub", "u1"}}), QStringLiteral("r"));
    runTask(api.get(QStringLiteral("/me")));
    // Signing in and the first GET may call the storage channel, so the calls are counted from
    // here. The hits that follow must find the current user's entry without any further call.
    const std::size_t calls = m_secure.channel().calls().size();
    for (int i = 0; i < 3; ++i)
        runTask(api.get(QStringLiteral("/me")));
    EXPECT_EQ(m_secure.channel().calls().size(), calls);
    EXPECT_EQ(count("GET", "/me"), 1);
    // Written through: the next user's first GET is their own, and a signed-out one too.
    signIn(jwt({{"sub", "u2"}}), QStringLiteral("r"));
    runTask(api.get(QStringLiteral("/me")));
    EXPECT_EQ(count("GET", "/me"), 2);
    runTask(vorna::secureStorage().clearTokens());
    runTask(api.get(QStringLiteral("/me")));
    EXPECT_EQ(count("GET", "/me"), 3);
}

TEST_F(ApiServiceV2Test, ClearingTheTokensEmptiesTheMemoryCache)
{
    answer("GET", "/brands", 200, "[]");
    ApiServiceV2 api;
    runTask(api.get(QStringLiteral("/brands")));
    // Nobody is signed in before or after this call, so the second request comes from the cache
    // being emptied and not from a change of user.
    runTask(vorna::secureStorage().clearTokens());
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 2);
}

TEST_F(ApiServiceV2Test, BodiesAndHeadersAsSent)
{
    answer("POST", "/orders", 201, R"({"id":7,"total":10.0})");
    signIn(QStringLiteral("tok"), QStringLiteral("r"));
    const Json body = Json::parse(R"({"z":1,"a":[2.5,3]})");
    const Json result = runTask(ApiServiceV2().post(QStringLiteral("/orders"), body));
    // Text is compared because it shows key order and number form: z stays before a in the body
    // sent, and 10.0 in the answer does not turn into 10.
    EXPECT_EQ(result.dump(), R"({"id":7,"total":10.0})");
    const auto &request = m_server.requests().front();
    EXPECT_EQ(request.body, QByteArray(R"({"z":1,"a":[2.5,3]})"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok"));
}

TEST_F(ApiServiceV2Test, AnonymousRequestsCarryNoBearer)
{
    answer("GET", "/brands", 200, "[]");
    runTask(ApiServiceV2().get(QStringLiteral("/brands")));
    EXPECT_TRUE(m_server.requests().front().header("Authorization").isEmpty());
}

TEST_F(ApiServiceV2Test, IdsStayOneSegmentOnTheApiHost)
{
    vorna::test::FakePlatformServer other;
    // The reserved characters stay encoded on the wire. A decoded %2F would make two segments of
    // the id, and a bare ? or # would cut /items off the path.
    const QByteArray encoded = "/v2/orders/a%2Fb%3Fc%23d/items";
    m_server.on("GET", encoded, ScriptedResponse::json(200, "[]"));
    signIn(QStringLiteral("tok"), QStringLiteral("r"));
    ApiServiceV2 api;
    runTask(api.get(vorna::apiPath(
        {QStringLiteral("orders"), QStringLiteral("a/b?c#d"), QStringLiteral("items")})));
    EXPECT_EQ(m_server.requestCount("GET", encoded), 1);
    // A path that looks like another host still goes to the API host.
    const QString escape = QStringLiteral("//127.0.0.1:%1/x").arg(other.port());
    // In a URL reference a leading // names a host, so plain resolution would send this request,
    // with its bearer token, to the other port. The other server stays without requests, so the
    // 404 is the API host's answer to an unscripted path.
    EXPECT_EQ(failureOf(api.get(escape)).status(), 404);
    EXPECT_TRUE(other.requests().isEmpty());
}

TEST_F(ApiServiceV2Test, ErrorEnvelopeKeepsPriceChangedDetails)
{
    answer("POST", "/orders/quote", 409,
           R"({"error":{"code":"priceChanged","details":{"quote":{"total":1450,"unit":725.5}}}})");
    // The envelope has no message, so the fixed sentence fills in, while the details pass through
    // with 1450 still whole and 725.5 still a fraction.
    const ApiException e = failureOf(ApiServiceV2().post(QStringLiteral("/orders/quote"), Json{}));
    EXPECT_EQ(e.status(), 409);
    EXPECT_EQ(e.code(), QStringLiteral("priceChanged"));
    EXPECT_EQ(e.message(), QStringLiteral("Something went wrong."));
    ASSERT_NE(e.details(), nullptr);
    EXPECT_EQ(e.details()->dump(), R"({"quote":{"total":1450,"unit":725.5}})");
}

TEST_F(ApiServiceV2Test, TransportFailureIsANetworkError)
{
    m_server.on("GET", "/v2/brands", ScriptedResponse::dropped());
    // Status 0 stands for having no HTTP answer at all; the message must merely not be empty.
    const ApiException e = failureOf(ApiServiceV2().get(QStringLiteral("/brands")));
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.code(), QStringLiteral("networkError"));
    EXPECT_FALSE(e.message().isEmpty());
}

TEST_F(ApiServiceV2Test, GetBytesReturnsTheRawBodyAndReadsErrors)
{
    // The length is passed because the body contains a zero byte: built from the literal alone,
    // the QByteArray would end there and lose the last two bytes.
    m_server.on("GET", "/v2/export", ScriptedResponse::json(200, QByteArray("\x89PNG\0\1", 6)));
    m_server.on("GET", "/v2/limited", ScriptedResponse::json(429, R"({"error":{"code":"x"}})"));
    ApiServiceV2 api;
    EXPECT_EQ(runTask(api.getBytes(QStringLiteral("/export"), Json{{"f", "png"}})),
              QByteArray("\x89PNG\0\1", 6));
    EXPECT_EQ(m_server.requests().front().rawQuery, QByteArray("f=png"));
    runTask(api.getBytes(QStringLiteral("/export")));
    EXPECT_EQ(count("GET", "/export"), 2);
    // failureOf takes a task of Json, so the exception of a bytes task is caught by hand. A failed
    // answer is still read as an error envelope, though a good one stays raw.
    try {
        runTask(api.getBytes(QStringLiteral("/limited")));
        ADD_FAILURE() << "no ApiException";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.status(), 429);
        EXPECT_EQ(e.code(), QStringLiteral("x"));
    }
}

TEST_F(ApiServiceV2Test, ConcurrentUnauthorisedRequestsShareOneRefresh)
{
    const std::pair<QByteArray, QByteArray> routes[] = {
        {"GET", "/v2/a"}, {"GET", "/v2/b"}, {"POST", "/v2/c"}};
    // The handler decides by the bearer it sees, so a request with the old token fails and its
    // repeat with the new one succeeds, in whatever order they arrive.
    for (const auto &[method, path] : routes) {
        m_server.onRequest(method, path, [](const vorna::test::RecordedRequest &request) {
            return request.header("Authorization") == "Bearer new"
                       ? ScriptedResponse::json(200, R"({"ok":true})")
                       : ScriptedResponse::json(401, R"({"error":{"code":"tokenExpired"}})");
        });
    }
    ScriptedResponse refreshed =
        ScriptedResponse::json(200, R"({"accessToken":"new","refreshToken":"r2"})");
    // The delay gives the three 401 answers time to come in while the refresh is still out, so
    // that they have to share it.
    refreshed.delay = std::chrono::milliseconds(200);
    m_server.on("POST", "/v2/auth/refresh", refreshed);
    signIn(QStringLiteral("old"), QStringLiteral("r1"));
    const int expiredBefore = vorna::sessionExpiredNotifier().value();

    ApiServiceV2 api;
    ApiServiceV2 otherRepository;
    std::vector<QCoro::Task<Json>> tasks;
    tasks.push_back(api.get(QStringLiteral("/a")));
    tasks.push_back(otherRepository.get(QStringLiteral("/b")));
    tasks.push_back(api.post(QStringLiteral("/c")));
    EXPECT_EQ(runTask(outcomesOf(std::move(tasks))), std::vector<std::string>(3, R"({"ok":true})"));

    EXPECT_EQ(count("POST", "/auth/refresh"), 1);
    // Besides the refresh, six requests are expected: three with the old token, then one retry of
    // each with the new one.
    int withNew = 0;
    int withOld = 0;
    for (const auto &request : m_server.requests()) {
        if (request.path == "/v2/auth/refresh") {
            // The refresh token travels in the body and the request has no bearer, so it is kept
            // out of both counts.
            EXPECT_EQ(Json::parse(request.body.toStdString()), Json({{"refreshToken", "r1"}}));
            EXPECT_TRUE(request.header("Authorization").isEmpty());
            continue;
        }
        withNew += request.header("Authorization") == "Bearer new";
        withOld += request.header("Authorization") == "Bearer old";
    }
    EXPECT_EQ(withOld, 3);
    EXPECT_EQ(withNew, 3);
    EXPECT_EQ(runTask(vorna::secureStorage().getAccessTokenV2()), QStringLiteral("new"));
    EXPECT_EQ(runTask(vorna::secureStorage().getRefreshTokenV2()), QStringLiteral("r2"));
    EXPECT_EQ(vorna::sessionExpiredNotifier().value(), expiredBefore);
}

TEST_F(ApiServiceV2Test, RefreshOutcomesDecideWhatTheCallerGets)
{
    struct Case
    {
        const char *name;
        int refreshStatus;
        const char *refreshBody;
        int status;  // of the ApiException
        const char *code;
        bool expired;
    };
    // A 400 or 403 from the refresh is a refusal: the caller gets its own 401 back and the
    // notifier rises by one. The other rows, even a 201 with both tokens or a 200 without the
    // refresh token, count as no usable answer: the caller gets status 0 and the session is not
    // reported as expired.
    const Case cases[] = {
        {"403 rejected", 403, "{}", 401, "tokenExpired", true},
        {"400 rejected", 400, "{}", 401, "tokenExpired", true},
        {"429 unavailable", 429, "{}", 0, "networkError", false},
        {"500 unavailable", 500, "{}", 0, "networkError", false},
        {"201 unavailable", 201, R"({"accessToken":"a","refreshToken":"b"})", 0, "networkError",
         false},
        {"200 without refresh token", 200, R"({"accessToken":"a"})", 0, "networkError", false},
        {"200 not a map", 200, "[]", 0, "networkError", false},
    };
    answer("GET", "/me", 401, R"({"error":{"code":"tokenExpired"}})");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QStringLiteral("old"), QStringLiteral("r1"));
        answer("POST", "/auth/refresh", c.refreshStatus, c.refreshBody);
        // The notifier's value carries over from row to row, so the test compares the change and
        // not the total.
        const int expiredBefore = vorna::sessionExpiredNotifier().value();
        const ApiException e = failureOf(ApiServiceV2().get(QStringLiteral("/me")));
        EXPECT_EQ(e.status(), c.status);
        EXPECT_EQ(e.code(), QString::fromLatin1(c.code));
        if (c.status == 0) {
            EXPECT_EQ(e.message(), QStringLiteral("Could not refresh the session"));
        }
        EXPECT_EQ(vorna::sessionExpiredNotifier().value(), expiredBefore + (c.expired ? 1 : 0));
        // A failed refresh leaves the tokens as they were.
        EXPECT_EQ(runTask(vorna::secureStorage().getAccessTokenV2()), QStringLiteral("old"));
        EXPECT_EQ(runTask(vorna::secureStorage().getRefreshTokenV2()), QStringLiteral("r1"));
    }
}

TEST_F(ApiServiceV2Test, RefreshWithoutAnAnswerIsUnavailable)
{
    answer("GET", "/me", 401, "{}");
    m_server.on("POST", "/v2/auth/refresh", ScriptedResponse::dropped());
    signIn(QStringLiteral("old"), QStringLiteral("r1"));
    // Neither the 401 nor the refresh's own transport error reaches the caller; both are replaced
    // by the exception that an unusable refresh answer gives.
    const ApiException e = failureOf(ApiServiceV2().get(QStringLiteral("/me")));
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.message(), QStringLiteral("Could not refresh the session"));
}

TEST_F(ApiServiceV2Test, WithoutARefreshTokenNothingIsSent)
{
    struct Case
    {
        const char *name;
        const char *access;
        bool expired;
    };
    // No refresh goes out in either row, so the server's 401 and its code reach the caller
    // unchanged. The rows differ in the notifier: it rises where an access token was stored and
    // stays put where there was no session to lose.
    const Case cases[] = {{"access token only", "old", true}, {"no session", "", false}};
    answer("GET", "/me", 401, R"({"error":{"code":"unauthorized"}})");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QString::fromLatin1(c.access), QString());
        const int expiredBefore = vorna::sessionExpiredNotifier().value();
        const ApiException e = failureOf(ApiServiceV2().get(QStringLiteral("/me")));
        EXPECT_EQ(e.status(), 401);
        EXPECT_EQ(e.code(), QStringLiteral("unauthorized"));
        EXPECT_EQ(count("POST", "/auth/refresh"), 0);
        EXPECT_EQ(vorna::sessionExpiredNotifier().value(), expiredBefore + (c.expired ? 1 : 0));
    }
}

TEST_F(ApiServiceV2Test, UnauthorisedAgainAfterARefreshExpiresTheSession)
{
    answer("GET", "/me", 401, R"({"error":{"code":"unauthorized"}})");
    // The refresh succeeds, but /me answers 401 to any token. There is one retry and no loop: GET,
    // refresh, GET, and then the 401 goes to the caller and the session is reported as expired.
    answer("POST", "/auth/refresh", 200, R"({"accessToken":"new","refreshToken":"r2"})");
    signIn(QStringLiteral("old"), QStringLiteral("r1"));
    const int expiredBefore = vorna::sessionExpiredNotifier().value();
    const ApiException e = failureOf(ApiServiceV2().get(QStringLiteral("/me")));
    EXPECT_EQ(e.status(), 401);
    EXPECT_EQ(count("GET", "/me"), 2);
    EXPECT_EQ(count("POST", "/auth/refresh"), 1);
    EXPECT_EQ(vorna::sessionExpiredNotifier().value(), expiredBefore + 1);
}

TEST_F(ApiServiceV2Test, TokensCloseToExpiryAreRefreshedFirst)
{
    struct Case
    {
        int secondsLeft;
        bool refreshed;
    };
    // The limit is inclusive: with 30 s or less left, or with the time already past, the token is
    // refreshed before the GET. With 31 s left it is sent as it is.
    const Case cases[] = {{29, true}, {30, true}, {31, false}, {-100, true}};
    answer("GET", "/me", 200, "{}");
    answer("POST", "/auth/refresh", 200, R"({"accessToken":"new","refreshToken":"r2"})");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        m_server.clearRequests();
        const qint64 exp = m_clock.now().toSecsSinceEpoch() + c.secondsLeft;
        signIn(jwt({{"sub", "u1"}, {"exp", exp}}), QStringLiteral("r1"));
        // Forced, so that an entry stored by an earlier row cannot answer without a request.
        runTask(ApiServiceV2().get(QStringLiteral("/me"), true));
        // Two requests mean the refresh followed by the GET, so back() is the GET in both cases.
        // The ASSERT also keeps back() from being called on an empty list.
        ASSERT_EQ(m_server.requests().size(), c.refreshed ? 2 : 1);
        EXPECT_EQ(m_server.requests().back().header("Authorization"),
                  c.refreshed ? QByteArray("Bearer new")
                              : "Bearer " + jwt({{"sub", "u1"}, {"exp", exp}}).toLatin1());
    }
}

TEST_F(ApiServiceV2Test, UndecodableTokensSkipThePreemptiveRefresh)
{
    answer("GET", "/me", 200, "{}");
    // The four tokens have no JWT form, a payload that is not base64, no exp, and an exp that is
    // text. No expiry time can be read from them, so the GET goes out without a refresh before it.
    for (const QString &token : {QStringLiteral("opaque"), QStringLiteral("a.!!!.c"),
                                 jwt({{"sub", "u1"}}), jwt({{"exp", "soon"}})}) {
        SCOPED_TRACE(token.toStdString());
        signIn(token, QStringLiteral("r1"));
        runTask(ApiServiceV2().get(QStringLiteral("/me"), true));
    }
    EXPECT_EQ(count("POST", "/auth/refresh"), 0);
    EXPECT_EQ(count("GET", "/me"), 4);
}

TEST_F(ApiServiceV2Test, ResetSharedClientReadsTheAddressAgain)
{
    vorna::test::FakePlatformServer other;
    other.on("GET", "/v2/brands", ScriptedResponse::json(200, "[]"));
    answer("GET", "/brands", 200, "[]");
    ApiServiceV2 first;
    vorna::DotEnv::loadFromText("VORNA_PROD_URL=" + other.baseUrl().toString().toUtf8() + "\n");
    // Loading the new address is not enough: the shared client keeps the one it has, so this GET
    // still arrives at the old server. It takes resetSharedClient to make the next one go
    // elsewhere.
    runTask(ApiServiceV2().get(QStringLiteral("/brands"), true));
    EXPECT_EQ(count("GET", "/brands"), 1);
    ApiServiceV2::resetSharedClient();
    runTask(ApiServiceV2().get(QStringLiteral("/brands"), true));
    EXPECT_EQ(other.requestCount("GET", "/v2/brands"), 1);
}

// A GET sent after the reset goes to the new address, also while the same GET of the old
// client still waits for its answer there.
TEST_F(ApiServiceV2Test, AGetAfterResetSharedClientDoesNotJoinOneInFlightOnTheOldAddress)
{
    vorna::test::FakePlatformServer other;
    other.on("GET", "/v2/brands", ScriptedResponse::json(200, "2"));
    answer("GET", "/brands", 200, "1");
    m_server.hold("GET", "/v2/brands");
    QCoro::Task<Json> waiting = ApiServiceV2().get(QStringLiteral("/brands"));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_server.heldCount() == 1; }));
    vorna::DotEnv::loadFromText("VORNA_PROD_URL=" + other.baseUrl().toString().toUtf8() + "\n");
    ApiServiceV2::resetSharedClient();
    // The bodies 1 and 2 tell the servers apart. This GET ends while the old one is still held,
    // which it could not do if it had joined it.
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"))), Json(2));
    m_server.releaseHeld();
    // The reset does not cancel the old request; its caller still gets the old server's answer.
    EXPECT_EQ(runTask(std::move(waiting)), Json(1));
}

TEST_F(ApiServiceV2Test, FreshReadsStillMergeWithAGetInFlight)
{
    ScriptedResponse slow = ScriptedResponse::json(200, "[]");
    slow.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/brands", slow);
    ApiServiceV2 api;
    std::vector<QCoro::Task<Json>> tasks;
    tasks.push_back(api.get(QStringLiteral("/brands")));
    // The first GET has no answer yet, so there is no entry to skip, and the fresh read can either
    // join or send its own. The count of 1 shows that it joins.
    tasks.push_back(api.fresh().get(QStringLiteral("/brands")));
    EXPECT_EQ(runTask(outcomesOf(std::move(tasks))), std::vector<std::string>(2, "[]"));
    EXPECT_EQ(count("GET", "/brands"), 1);
    // Only the fresh handle skipped the cache.
    runTask(api.get(QStringLiteral("/brands")));
    EXPECT_EQ(count("GET", "/brands"), 1);
}

// One page refreshes (its reads are fresh, also those it starts after its first await)
// while another page reads: the other page is still served from the memory cache.
TEST_F(ApiServiceV2Test, ARefreshOnOnePageLeavesTheCacheToTheOthers)
{
    m_server.onSequence("GET", "/v2/brands",
                        {ScriptedResponse::json(200, "1"), ScriptedResponse::json(200, "2"),
                         ScriptedResponse::json(200, "3")});
    answer("GET", "/prices", 200, "10");
    ApiServiceV2 api;
    EXPECT_EQ(runTask(api.get(QStringLiteral("/brands"))), Json(1));
    runTask(api.get(QStringLiteral("/prices")));

    // The handle is taken by value so that it lives in the coroutine's frame across both awaits. A
    // reference to the temporary from fresh() would dangle once the call returned at its first
    // suspension.
    const auto refreshingPage = [](ApiServiceV2 fresh) -> QCoro::Task<Json> {
        co_await fresh.get(QStringLiteral("/prices"));
        co_return co_await fresh.get(QStringLiteral("/brands"));
    };
    // At 299 s the first entries are one second short of their limit, so they can still serve the
    // other page.
    m_clock.advance(std::chrono::seconds(299));
    QCoro::Task<Json> refresh = refreshingPage(api.fresh());
    // The refresh has already started here, yet the value 1 shows that the other page got the
    // entry stored before it.
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"))), Json(1));
    EXPECT_EQ(runTask(std::move(refresh)), Json(2));
    EXPECT_EQ(count("GET", "/brands"), 2);
    EXPECT_EQ(count("GET", "/prices"), 2);
    // The refresh replaced the entry that the other page reads next.
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"))), Json(2));
    EXPECT_EQ(count("GET", "/brands"), 2);
}

// A minimal repository for checking that fresh() passes its effect on to api(). The class names
// itself as the template argument, and brands() can be called on what fresh() returns.
class BrandRepository final : public vorna::ApiRepository<BrandRepository>
{
public:
    QCoro::Task<Json> brands() const { return api().get(QStringLiteral("/brands")); }
};

TEST_F(ApiServiceV2Test, AFreshRepositoryReadsPastTheCacheAndTheOriginalDoesNot)
{
    m_server.onSequence("GET", "/v2/brands",
                        {ScriptedResponse::json(200, "1"), ScriptedResponse::json(200, "2")});
    const BrandRepository repository;
    EXPECT_EQ(runTask(repository.brands()), Json(1));
    EXPECT_EQ(runTask(repository.fresh().brands()), Json(2));
    // The original is not made fresh by its copy: this read is a hit on the entry the fresh one
    // stored, so the count stays at 2.
    EXPECT_EQ(runTask(repository.brands()), Json(2));
    EXPECT_EQ(count("GET", "/brands"), 2);
}

// A page left while it loads takes its client with it: the requests in flight finish on
// their own (a GET, a 401 answered by a refresh and a retry, a POST).
TEST_F(ApiServiceV2Test, AClientDestroyedWithRequestsInFlightLetsThemFinish)
{
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"ok":1})");
    slow.delay = std::chrono::milliseconds(100);
    m_server.on("GET", "/v2/brands", slow);
    m_server.on("POST", "/v2/orders", slow);
    m_server.onRequest("GET", "/v2/me", [](const vorna::test::RecordedRequest &request) {
        return request.header("Authorization") == "Bearer new"
                   ? ScriptedResponse::json(200, R"({"me":1})")
                   : ScriptedResponse::json(401, R"({"error":{"code":"tokenExpired"}})");
    });
    ScriptedResponse refreshed =
        ScriptedResponse::json(200, R"({"accessToken":"new","refreshToken":"r2"})");
    refreshed.delay = std::chrono::milliseconds(100);
    m_server.on("POST", "/v2/auth/refresh", refreshed);
    signIn(QStringLiteral("old"), QStringLiteral("r1"));

    auto api = std::make_unique<ApiServiceV2>();
    std::vector<QCoro::Task<Json>> tasks;
    tasks.push_back(api->get(QStringLiteral("/brands")));
    tasks.push_back(api->get(QStringLiteral("/me")));
    tasks.push_back(api->post(QStringLiteral("/orders"), Json{{"brandId", 3}}));
    // The three tasks have started and wait for answers when the client goes. A task that still
    // reached into the client afterwards would use freed memory, so whatever it needs has to
    // outlive the handle.
    api.reset();
    EXPECT_EQ(runTask(outcomesOf(std::move(tasks))),
              (std::vector<std::string>{R"({"ok":1})", R"({"me":1})", R"({"ok":1})"}));
    // The event loop runs again only after the client is gone, so the 401 for /me, the refresh and
    // the retry are all handled without it.
    EXPECT_EQ(count("POST", "/auth/refresh"), 1);
}

TEST_F(ApiServiceV2Test, AnAnswerThatStopsComingTimesOutAfterThirtySeconds)
{
    ScriptedResponse stalled = ScriptedResponse::json(200, "[]");
    stalled.delay = std::chrono::minutes(10);
    m_server.on("GET", "/v2/brands", stalled);
    ApiServiceV2 api;
    QCoro::Task<Json> task = api.get(QStringLiteral("/brands"));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count("GET", "/brands") == 1; }));
    // With a predicate that stays false, waitUntil simply runs the event loop for the given time.
    // The 50 ms let the client begin to wait for the answer before the clock is moved.
    vorna::test::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    // At 29,999 ms the task must still be waiting, and one more millisecond must end it, so the
    // limit is reached at exactly 30,000 ms on the test clock. The fixed waits take 70 ms of real
    // time.
    m_clock.advance(std::chrono::milliseconds(29'999));
    vorna::test::waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(task.isReady());
    m_clock.advance(std::chrono::milliseconds(1));
    const ApiException e = failureOf(std::move(task));
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.code(), QStringLiteral("networkError"));
    // The message is what tells this timeout from a dropped connection, as both have status 0 and
    // the code networkError.
    EXPECT_EQ(e.message(), QStringLiteral("receiveTimeout"));
}

}  // namespace
