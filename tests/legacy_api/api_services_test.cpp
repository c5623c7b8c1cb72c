/*
 * Runs the legacy API client against a scripted server and a clock that moves when a test advances
 * it. A typical test stores a pair of tokens, scripts an answer for a method and route, runs the
 * call to its end, and then reads the recorded requests together with the state of the session.
 * Answers must be scripted before the call starts. The cases cover renewing a token ahead of a
 * request, signing out on a 401, and failures that arrive as ApiException.
 */
#include "legacy_api_fixture.h"

#include "core/config/dot_env.h"
#include "core/network/api_endpoint.h"
#include "core/network/network_transport.h"
#include "core/session/logout_request.h"

#include <QCoro/QCoroTimer>

#include <stdexcept>

namespace vorna::test {
namespace {

using Json = nlohmann::ordered_json;

class ApiServicesTest : public LegacyApiTest
{
protected:
    // The temporary client lives until the end of the full expression, which is after runTask has
    // returned the answer.
    ApiServices::Answer get(const char *name, const QString &params = {})
    {
        return runTask(ApiServices().get(address(name), params));
    }
    // Searches from the newest request backwards, because a test may call one route several times.
    // Only the path is compared, so the method and the query play no part.
    const RecordedRequest &last(const char *name) const
    {
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == route(name))
                return *it;
        }
        ADD_FAILURE() << "no request to " << name;
        return m_server.requests().front();
    }
};

TEST_F(ApiServicesTest, EndpointsFollowTheLegacyBase)
{
    // Holds the getters and not their results, so each address is built when the loop calls its
    // getter.
    const std::pair<QString (*)(), const char *> endpoints[] = {
        {&ApiEndpoint::getmemberdetailsUrl, "getmemberdetails"},
        {&ApiEndpoint::sendTokenForLinkUrl, "sendTokenForLink"},
        {&ApiEndpoint::linkUrl, "link"},
        {&ApiEndpoint::unlinkUrl, "unlink"},
        {&ApiEndpoint::getrequestcylinderUrl, "getrequestcylinder"},
        {&ApiEndpoint::getallrequestcylinderUrl, "getallrequestcylinder"},
        {&ApiEndpoint::getlinkedrequestcylinderUrl, "getlinkedrequestcylinder"},
        {&ApiEndpoint::statusrequestcylinderUrl, "statusrequestcylinder"},
        {&ApiEndpoint::markOrderPaidUrl, "markOrderPaid"},
        {&ApiEndpoint::giveRatingsUrl, "giveRatings"},
        {&ApiEndpoint::feedbackUrl, "feedback"},
        {&ApiEndpoint::updatePreferredLocaleUrl, "updatepreferredlocale"},
        {&ApiEndpoint::jwtRefreshUrl, "jwtRefresh"},
    };
    for (const auto &[getter, name] : endpoints)
        EXPECT_EQ(getter(), address(name)) << name;
    // Computed on every call: a new version segment applies at once.
    DotEnv::loadFromText("VORNA_PROD_URL=https://api.example.com\nAPI_VERSION= v3 \n");
    // The version is written as " v3 " in the loaded text and arrives as "v3", so the blanks
    // around a value are dropped.
    EXPECT_EQ(ApiEndpoint::feedbackUrl(),
              QStringLiteral("https://api.example.com/v3/vorna/feedback/"));
}

TEST_F(ApiServicesTest, WithoutTokensNoBearerAndNoLogout)
{
    m_server.on("GET", route("getrequestcylinder"),
                ScriptedResponse::json(401, R"({"message":"no"})"));
    const ApiServices::Answer answer =
        get("getrequestcylinder", QStringLiteral("?status=placed&page=1"));
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(answer.data(), Json::parse(R"({"message":"no"})"));
    const RecordedRequest &request = last("getrequestcylinder");
    // The question mark only separates the query from the path, so it is absent here although the
    // caller passed it.
    EXPECT_EQ(request.rawQuery, QByteArray("status=placed&page=1"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_TRUE(request.header("Authorization").isEmpty());
    // A 401 ends the session only if the request carried a bearer, and this one had none.
    EXPECT_FALSE(signedOut());
    EXPECT_EQ(m_sessionEnds, 0);
}

TEST_F(ApiServicesTest, ValidTokenIsSentWithoutRefresh)
{
    // The second argument sets how far the expiry lies from the test clock; a negative one gives a
    // token that has already expired.
    const QString token = legacyJwt(m_clock, 60);
    signInLegacy(token, legacyJwt(m_clock, 3600));
    m_server.on("POST", route("feedback"), ScriptedResponse::json(201, R"({"ok":1})"));
    const ApiServices::Answer answer =
        runTask(ApiServices().post(Json{{"text", "hi"}}, address("feedback")));
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(last("feedback").header("Authorization"), "Bearer " + token.toUtf8());
    // Compared byte for byte, so the body must be compact JSON without spaces.
    EXPECT_EQ(last("feedback").body, QByteArray(R"({"text":"hi"})"));
    EXPECT_EQ(m_server.requestCount("POST", route("jwtRefresh")), 0);
}

TEST_F(ApiServicesTest, ParallelRequestsWithAnExpiredTokenShareOneRefresh)
{
    // The four tokens get different lifetimes, so that an old one cannot pass for a new one in the
    // checks below.
    const QString oldRefresh = legacyJwt(m_clock, 3600);
    signInLegacy(legacyJwt(m_clock, -1), oldRefresh);
    const QString newAccess = legacyJwt(m_clock, 600);
    const QString newRefresh = legacyJwt(m_clock, 7200);
    ScriptedResponse renewed = ScriptedResponse::json(
        200, QByteArray::fromStdString(Json{{"authToken", newAccess.toStdString()},
                                            {"refToken", newRefresh.toStdString()}}
                                           .dump()));
    // Holds the renewal open so that all three calls overlap it, instead of a later one finding
    // the token already renewed.
    renewed.delay = std::chrono::milliseconds(100);
    m_server.on("POST", route("jwtRefresh"), renewed);
    m_server.on("GET", route("getmemberdetails"), ScriptedResponse::json(200, "{}"));
    m_server.on("GET", route("getallrequestcylinder"), ScriptedResponse::json(200, "[]"));
    m_server.on("POST", route("giveRatings"), ScriptedResponse::json(200, "{}"));

    std::vector<std::shared_ptr<CallOutcome>> outcomes;
    std::vector<QCoro::Task<void>> calls;
    ApiServices api;
    // QCoro tasks start eagerly, so the call is already under way when it is handed in. The
    // outcome is shared with track, which lets the test wait for all three calls together.
    const auto start = [&](QCoro::Task<ApiServices::Answer> call) {
        outcomes.push_back(std::make_shared<CallOutcome>());
        calls.push_back(track(std::move(call), outcomes.back()));
    };
    start(api.get(address("getmemberdetails")));
    // This client is destroyed at the end of the statement, while its call may still be waiting
    // for the renewal, so a call must not depend on its ApiServices object staying alive.
    start(ApiServices().get(address("getallrequestcylinder")));
    start(api.post(Json{{"rating", 5}}, address("giveRatings")));
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto &o) { return o->done; });
    }));

    for (const auto &outcome : outcomes)
        EXPECT_EQ(outcome->status, 200) << outcome->error.toStdString();
    // One renewal serves three calls made through two client objects, so the sharing cannot be
    // kept inside a single client.
    ASSERT_EQ(m_server.requestCount("POST", route("jwtRefresh")), 1);
    EXPECT_EQ(last("jwtRefresh").body.toStdString(),
              Json({{"refToken", oldRefresh.toStdString()}}).dump());
    // The renewal identifies itself by the refresh token in its body and must not carry the
    // expired bearer.
    EXPECT_TRUE(last("jwtRefresh").header("Authorization").isEmpty());
    for (const char *name : {"getmemberdetails", "getallrequestcylinder", "giveRatings"})
        EXPECT_EQ(last(name).header("Authorization"), "Bearer " + newAccess.toUtf8()) << name;
    EXPECT_EQ(access(), newAccess);
    EXPECT_EQ(refresh(), newRefresh);
    EXPECT_FALSE(signedOut());
}

TEST_F(ApiServicesTest, FailedRefreshKeepsTheTokens)
{
    struct Case
    {
        const char *name;
        ScriptedResponse answer;
    };
    // Two of these answers have status 200 and still count as failures: one lacks refToken, the
    // other gives numbers where texts are needed.
    const Case cases[] = {
        {"server error", ScriptedResponse::json(500, "{}")},
        {"refused", ScriptedResponse::json(401, "{}")},
        {"tokens missing", ScriptedResponse::json(200, R"({"authToken":"a"})")},
        {"tokens not texts", ScriptedResponse::json(200, R"({"authToken":1,"refToken":2})")},
        {"no answer", ScriptedResponse::dropped()},
    };
    m_server.on("GET", route("getmemberdetails"), ScriptedResponse::json(200, "{}"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString expired = legacyJwt(m_clock, -5);
        const QString refreshToken = legacyJwt(m_clock, 3600);
        signInLegacy(expired, refreshToken);
        m_server.on("POST", route("jwtRefresh"), c.answer);
        // A failed renewal does not hold the request back: it goes out with the expired token.
        // Even a 401 from the renewal route leaves both stored tokens in place.
        EXPECT_EQ(get("getmemberdetails").status, 200);
        EXPECT_EQ(last("getmemberdetails").header("Authorization"), "Bearer " + expired.toUtf8());
        EXPECT_EQ(access(), expired);
        EXPECT_EQ(refresh(), refreshToken);
    }
}

TEST_F(ApiServicesTest, ExpiredRefreshTokenSignsOutBeforeTheRequest)
{
    // With the refresh token expired as well, a renewal is pointless and is not attempted.
    signInLegacy(legacyJwt(m_clock, -10), legacyJwt(m_clock, -1));
    m_storage.setUserType(QStringLiteral("customer"));
    m_server.on("GET", route("getmemberdetails"), ScriptedResponse::json(200, "{}"));
    EXPECT_EQ(get("getmemberdetails").status, 200);
    // The request still goes out, without a session, and nothing renews the old one.
    EXPECT_TRUE(last("getmemberdetails").header("Authorization").isEmpty());
    EXPECT_EQ(m_server.requestCount("POST", route("jwtRefresh")), 0);
    EXPECT_TRUE(signedOut());
    EXPECT_TRUE(access().isEmpty());
    EXPECT_TRUE(m_storage.getUserType().isEmpty());
    // The server answered 200, so this one ending comes from the expired tokens and not from a
    // 401.
    EXPECT_EQ(m_sessionEnds, 1);
    EXPECT_EQ(m_signInsOpened, 1);
}

TEST_F(ApiServicesTest, UnauthorisedAnswersSignOutOnlyWithABearerOutsideTheLocaleUpdate)
{
    struct Case
    {
        const char *name;
        bool session;
        bool signsOut;
    };
    // All three rows receive the same 401. The second keeps its session because of the route, the
    // third because no bearer was sent.
    const Case cases[] = {
        {"getmemberdetails", true, true},
        {"updatepreferredlocale", true, false},
        {"getmemberdetails", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.session ? " with a session" : " without one"));
        startNewRun();
        // The counters belong to the fixture, so without the reset the sign-out of the first row
        // would be counted in the next two.
        m_sessionEnds = m_signInsOpened = 0;
        if (c.session)
            signInLegacy(legacyJwt(m_clock, 60), legacyJwt(m_clock, 3600));
        else
            signInLegacy(QString(), QString());
        m_server.on("POST", route(c.name), ScriptedResponse::json(401, R"({"e":1})"));
        const ApiServices::Answer answer =
            runTask(ApiServices().post(Json{{"preferredLocale", "ne"}}, address(c.name)));
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(signedOut(), c.signsOut);
        EXPECT_EQ(m_sessionEnds, c.signsOut ? 1 : 0);
        EXPECT_EQ(m_signInsOpened, c.signsOut ? 1 : 0);
    }
}

// The client only raises the logout request; what ends the session is the handler's.
TEST_F(ApiServicesTest, AnUnauthorisedAnswerEndsTheSessionThroughTheLogoutRequest)
{
    signInLegacy(legacyJwt(m_clock, 60), legacyJwt(m_clock, 3600));
    m_server.on("POST", route("getmemberdetails"), ScriptedResponse::json(401, R"({"e":1})"));
    int raised = 0;
    bool answeredBeforeTheHandlerEnded = false;
    bool handlerDone = false;
    // This handler leaves the stores alone, so a session that ends in spite of it would have been
    // ended by the client itself.
    logoutRequest().setHandler([&]() -> QCoro::Task<void> {
        ++raised;
        // One turn of the event loop: the answer must wait for it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        handlerDone = true;
    });
    // The coroutine reaches its captures through the lambda object, which lives until the end of
    // this full expression and so until runTask has returned.
    const ApiServices::Answer answer = runTask([&]() -> QCoro::Task<ApiServices::Answer> {
        const ApiServices::Answer result =
            co_await ApiServices().post(Json::object(), address("getmemberdetails"));
        // Sampled directly after the await. A check after runTask could come too late, since the
        // handler might have finished in the meantime.
        answeredBeforeTheHandlerEnded = !handlerDone;
        co_return result;
    }());
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(answeredBeforeTheHandlerEnded);
    // The 401 came with a bearer, yet the tokens are still there, because clearing them is left to
    // the handler.
    EXPECT_FALSE(signedOut());
    EXPECT_EQ(m_sessionEnds, 0);

    // Without a handler nothing ends.
    logoutRequest().setHandler({});
    // The tokens are still stored, so this call meets the same conditions as the first; only the
    // handler is gone, and raised stays at 1.
    EXPECT_EQ(runTask(ApiServices().post(Json::object(), address("getmemberdetails"))).status, 401);
    EXPECT_FALSE(signedOut());
    EXPECT_EQ(raised, 1);
}

TEST_F(ApiServicesTest, ForcedLogoutRunsEveryInterfaceStepItCan)
{
    auto &steps = ForcedLogout::interfaceSteps();
    // A listener that throws makes one step of the logout fail; the counts below show that the
    // other steps ran all the same.
    m_session.onEnd([] { throw std::runtime_error("no ProfileCubit"); });
    int impersonationsForgotten = 0;
    steps.forgetImpersonation = [&] { ++impersonationsForgotten; };
    signInLegacy(legacyJwt(m_clock, 60), legacyJwt(m_clock, 3600));
    runTask(LegacyAuthInterceptor::logout());
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(m_sessionEnds, 1);
    EXPECT_EQ(impersonationsForgotten, 1);
    EXPECT_EQ(m_signInsOpened, 1);

    // Without a mounted navigator only the stores are cleared.
    appNavigator().attach(nullptr);
    startNewRun();
    runTask(LegacyAuthInterceptor::logout());
    EXPECT_TRUE(signedOut());
    // Both counts are still those of the first logout; the second one added nothing to them.
    EXPECT_EQ(m_sessionEnds, 1);
    EXPECT_EQ(m_signInsOpened, 1);
}

TEST_F(ApiServicesTest, BearerGoesOnlyToTheLegacyHost)
{
    FakePlatformServer other;
    other.on("GET", "/x", ScriptedResponse::json(401, "{}"));
    // The access token is expired on purpose: a call to the legacy host would renew it first,
    // while this call must not touch the renewal route at all.
    signInLegacy(legacyJwt(m_clock, -1), legacyJwt(m_clock, 3600));
    const ApiServices::Answer answer =
        runTask(ApiServices().get(other.baseUrl().toString() + QStringLiteral("/x")));
    EXPECT_EQ(answer.status, 401);
    EXPECT_TRUE(other.requests().front().header("Authorization").isEmpty());
    EXPECT_EQ(other.requests().front().header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(m_server.requestCount("POST", route("jwtRefresh")), 0);
    // A 401 from another host says nothing about the legacy session, so it must not end it.
    EXPECT_FALSE(signedOut());
}

TEST_F(ApiServicesTest, UndecodableTokenFailsTheRequest)
{
    // The valid refresh token does not help: a token that cannot be decoded fails the call instead
    // of starting a renewal.
    signInLegacy(QStringLiteral("not-a-jwt"), legacyJwt(m_clock, 3600));
    try {
        get("getmemberdetails");
        ADD_FAILURE() << "no ApiException";
    } catch (const ApiException &e) {
        // Status 0 marks a failure for which there is no HTTP answer.
        EXPECT_EQ(e.status(), 0);
    }
    // The token is examined before anything is sent, so not even the renewal route was called.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(ApiServicesTest, RedirectsAndFailuresAsTheyCome)
{
    ScriptedResponse moved = ScriptedResponse::json(302, "");
    moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
    m_server.on("GET", route("getmemberdetails"), moved);
    const ApiServices::Answer answer = get("getmemberdetails");
    // The redirect is handed to the caller as an ordinary answer with its Location header and is
    // not followed.
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.headers.value("Location"), QByteArray("/elsewhere"));
    EXPECT_EQ(m_server.requestCount("GET", "/elsewhere"), 0);

    m_server.on("GET", route("feedback"), ScriptedResponse::dropped());
    try {
        get("feedback");
        ADD_FAILURE() << "no ApiException";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.status(), 0);
        // A dropped connection is reported by a code, which messageCode can turn into a text for
        // the user.
        EXPECT_EQ(e.code(), QStringLiteral("networkError"));
    }
}

TEST_F(ApiServicesTest, LegacyClientHasTheMainClientsTimeLimits)
{
    ScriptedResponse slow = ScriptedResponse::json(200, "{}");
    // Much longer than the test takes in real time, so the call can only end through the limit
    // measured on the test clock.
    slow.delay = std::chrono::seconds(10);
    m_server.on("GET", route("getmemberdetails"), slow);
    auto outcome = std::make_shared<CallOutcome>();
    QCoro::Task<void> call = track(ApiServices().get(address("getmemberdetails")), outcome);
    // The clock may move only after the request has arrived, so that the advanced time falls into
    // the wait for the answer.
    ASSERT_TRUE(waitUntil([&] { return !m_server.requests().isEmpty(); }));
    // The condition is never true, so this simply runs the event loop for 50 ms and ignores the
    // result.
    waitUntil([] { return false; }, std::chrono::milliseconds(50));
    // Stops just short of the limit: at 29,900 ms the call must still be open, and the further 100
    // ms bring it to 30,000 ms, where it must fail.
    m_clock.advance(std::chrono::milliseconds(29'900));
    waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(outcome->done);
    m_clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    EXPECT_EQ(outcome->error, QStringLiteral("networkError receiveTimeout"));
}

}  // namespace
}  // namespace vorna::test
