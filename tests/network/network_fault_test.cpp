// The clients against a platform that cuts answers short, drops connections, answers late
// and sends hostile JSON.
#include "api_fixture.h"

#include "core/network/api_path.h"
#include "core/utils/connection_gate.h"
#include "core/utils/json_parse.h"

#include <QPromise>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiException;
using vorna::ApiServiceV2;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

using NetworkFaultTest = vorna::test::ApiFixture;

// Well-formed JSON nested exactly as deep as asked: a depth of 2 gives [[]].
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

TEST_F(NetworkFaultTest, ACutOffBodyIsANetworkErrorAndIsStoredNowhere)
{
    ScriptedResponse cut = ScriptedResponse::json(200, R"({"brands":[1,2,3,4,5,6]})");
    // Makes the answer cacheable, so that nothing being stored is due to the cut and not to
    // missing cache headers.
    cut.headers = {{"Cache-Control", "max-age=600"}};
    // Eight bytes leave {"brands of the body, under a status that still says 200.
    cut.bodyCutAfter = 8;
    m_server.on("GET", "/v2/brands", cut);
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"))).code(),
              QStringLiteral("networkError"));

    // Neither the memory cache nor the disk cache kept the fragment for the offline answer.
    // (Qt may send a GET again once when its connection drops.)
    const int sent = count("GET", "/brands");
    // From here the server has no body to give, so a fragment kept earlier would show up as an
    // answer in place of the error.
    m_server.on("GET", "/v2/brands", ScriptedResponse::dropped());
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"))).code(),
              QStringLiteral("networkError"));
    // A higher count proves that the second get went out to the server and was not settled from a
    // cache within the max-age.
    EXPECT_GT(count("GET", "/brands"), sent);
}

TEST_F(NetworkFaultTest, ARefreshAnsweredAfterSignOutStoresNoTokensAndFailsItsRequest)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(401, R"({"error":{"code":"x"}})"));
    ScriptedResponse late =
        ScriptedResponse::json(200, R"({"accessToken":"new","refreshToken":"r2"})");
    // Holds the refresh open long enough for the tokens to be cleared while it is under way.
    late.delay = std::chrono::milliseconds(200);
    m_server.on("POST", "/v2/auth/refresh", late);
    signIn(QStringLiteral("old"), QStringLiteral("r1"));

    QCoro::Task<Json> request = ApiServiceV2().get(QStringLiteral("/me"));
    // Signing out before the refresh has reached the server would test another case, a request
    // that finds no tokens to refresh with.
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count("POST", "/auth/refresh") == 1; }));
    runTask(vorna::secureStorage().clearTokens());
    const ApiException e = failureOf(std::move(request));
    // The request ends with its first 401 although the refresh itself was answered with 200.
    EXPECT_EQ(e.status(), 401);
    // Empty values show that "new" and "r2" were not written after the clearing, which would have
    // signed the user in again.
    EXPECT_TRUE(runTask(vorna::secureStorage().getAccessTokenV2()).isEmpty());
    EXPECT_TRUE(runTask(vorna::secureStorage().getRefreshTokenV2()).isEmpty());
}

TEST_F(NetworkFaultTest, AGetAnsweredAfterSignOutFillsNoCache)
{
    ScriptedResponse late = ScriptedResponse::json(200, R"({"name":"Sita"})");
    late.delay = std::chrono::milliseconds(150);
    m_server.on("GET", "/v2/profile-card", late);
    QCoro::Task<Json> request = ApiServiceV2().get(QStringLiteral("/profile-card"));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count("GET", "/profile-card") == 1; }));
    runTask(vorna::secureStorage().clearTokens());
    // The caller still gets its answer after the sign-out; just the storing is left out.
    EXPECT_EQ(runTask(std::move(request)), Json({{"name", "Sita"}}));
    runTask(ApiServiceV2().get(QStringLiteral("/profile-card")));
    // The second get has to reach the server again, since an entry filled by the first would
    // outlive the session it was fetched in.
    EXPECT_EQ(count("GET", "/profile-card"), 2);
}

TEST_F(NetworkFaultTest, DeepJsonIsADecodingFailureNotACrash)
{
    const QByteArray deep = nested(300'000);
    const std::pair<int, const char *> answers[] = {{200, "a body"}, {422, "error details"}};
    for (const auto &[status, what] : answers) {
        SCOPED_TRACE(what);
        // The 200 puts the depth in the body itself and the 422 puts it inside the error details,
        // so both ways of reading an answer must report the depth and not a code of their own.
        m_server.on("GET", "/v2/deep",
                    ScriptedResponse::json(
                        status, status == 200 ? deep : R"({"error":{"details":)" + deep + "}}"));
        EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/deep"))).code(),
                  QStringLiteral("responseTooDeep"));
    }
    // The limit itself is still accepted; one level more is refused.
    EXPECT_FALSE(vorna::exceedsJsonDepth(nested(vorna::kMaxJsonDepth)));
    EXPECT_TRUE(vorna::exceedsJsonDepth(nested(vorna::kMaxJsonDepth + 1)));
    // Brackets inside strings do not count.
    EXPECT_FALSE(vorna::exceedsJsonDepth(QByteArray("[\"" + QByteArray(2000, '[') + "\\\"\"]")));
}

TEST_F(NetworkFaultTest, ADroppedWriteReachesTheServerOnceAndFails)
{
    const char *methods[] = {"POST", "PATCH", "DELETE"};
    for (const char *method : methods) {
        SCOPED_TRACE(method);
        m_server.clearRequests();
        m_server.on(method, "/v2/orders/7", ScriptedResponse::dropped());
        const ApiServiceV2 api;
        const QString path = QStringLiteral("/orders/7");
        QCoro::Task<Json> write = QByteArray(method) == "POST"    ? api.post(path, Json{{"a", 1}})
                                  : QByteArray(method) == "PATCH" ? api.patch(path, Json{{"a", 1}})
                                                                  : api.del(path);
        EXPECT_EQ(failureOf(std::move(write)).code(), QStringLiteral("networkError"));
        // Exactly one, unlike the GET above: the server may have carried out a write whose answer
        // was lost, so sending it again could apply it twice.
        EXPECT_EQ(count(method, "/orders/7"), 1);
    }
}

TEST_F(NetworkFaultTest, RequestsWaitForTheTlsRootsBeingReadAtLaunch)
{
    m_server.on("GET", "/v2/brands", ScriptedResponse::json(200, R"({"brands":[]})"));
    QPromise<void> roots;
    roots.start();
    // The future is started but not finished, which keeps connections held until finish() below.
    vorna::holdConnectionsUntil(roots.future());
    const ApiServiceV2 api;
    // A QCoro task runs as soon as it is called, so the request is already waiting at the gate
    // while the event loop turns below.
    QCoro::Task<Json> brands = api.get(QStringLiteral("/brands"));
    // Long enough for an unheld request to reach the server.
    EXPECT_FALSE(QTest::qWaitFor([this] { return count("GET", "/brands") > 0; }, 300));

    roots.finish();
    EXPECT_EQ(runTask(std::move(brands)), Json({{"brands", Json::array()}}));
    // The held request goes out once when the gate opens, neither lost nor doubled.
    EXPECT_EQ(count("GET", "/brands"), 1);
}

TEST_F(NetworkFaultTest, DotSegmentsAndEmptyIdsAreRefusedBeforeAnythingIsSent)
{
    for (const char *id : {"..", ".", ""}) {
        SCOPED_TRACE(id);
        try {
            vorna::apiPath(
                {QStringLiteral("orders"), QString::fromLatin1(id), QStringLiteral("qr")});
            // Reached only when apiPath returns a path instead of throwing.
            ADD_FAILURE() << "no ApiException";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.code(), QStringLiteral("invalidParameter"));
        }
    }
    // Two leading dots alone are no reason to refuse: "..a" is an ordinary segment, as only a
    // whole "." or ".." has a special meaning in a path.
    EXPECT_EQ(vorna::apiPath({QStringLiteral("orders"), QStringLiteral("..a")}),
              QStringLiteral("/orders/..a"));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(NetworkFaultTest, UnauthorisedAnswersBeforeAndAfterARefreshShareOneRefresh)
{
    // Three requests are answered 401 at once; two more leave with the old token but are
    // answered only after the refresh has finished.
    for (const char *path : {"/v2/a", "/v2/b", "/v2/c", "/v2/d", "/v2/e"}) {
        // Compares bytes, so "/v2/d" and "/v2/e" are late and the first three are not. The handler
        // takes the flag by value because it is called after this loop has ended.
        const bool late = QByteArray(path) > "/v2/c";
        m_server.onRequest("GET", path, [late](const vorna::test::RecordedRequest &request) {
            if (request.header("Authorization") == "Bearer new")
                return ScriptedResponse::json(200, "1");
            // The answer is settled by the token the request came with, so a late 401 still speaks
            // of "old" even when "new" is already stored.
            ScriptedResponse rejected = ScriptedResponse::json(401, "{}");
            if (late)
                rejected.delay = std::chrono::milliseconds(400);
            return rejected;
        });
    }
    ScriptedResponse refreshed =
        ScriptedResponse::json(200, R"({"accessToken":"new","refreshToken":"r2"})");
    // With 100 ms the refresh is still running when the first three 401s come in, and it is over
    // well before the late ones arrive at 400 ms. Those must be retried with the stored token and
    // not start a second refresh.
    refreshed.delay = std::chrono::milliseconds(100);
    m_server.on("POST", "/v2/auth/refresh", refreshed);
    signIn(QStringLiteral("old"), QStringLiteral("r1"));

    const ApiServiceV2 api;
    std::vector<QCoro::Task<Json>> tasks;
    // All five are started before the first is awaited, so they leave together with the old token.
    for (const char *path : {"/a", "/b", "/c", "/d", "/e"})
        tasks.push_back(api.get(QString::fromLatin1(path)));
    for (auto &task : tasks)
        EXPECT_EQ(runTask(std::move(task)), Json(1));
    // One refresh serves both groups. A second would present "r1" again after "r2" had replaced
    // it, or spend "r2" for nothing.
    EXPECT_EQ(count("POST", "/auth/refresh"), 1);
}

}  // namespace
