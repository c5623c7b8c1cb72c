// The code request and phone login holders, and the start of a session, over the real
// repositories against the fake server.
#include "features/auth/presentation/complete_login.h"

#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "run_task.h"
#include "sign_in_stand_in.h"

#include <QTest>

#include <vector>

namespace vorna::test {
namespace {

using namespace Qt::StringLiterals;

QString stateName(const OtpState &state)
{
    if (const auto *error = state.as<OtpError>())
        return u"error:" + error->code;
    // A state that is none of those tested reads as "initial", so an unexpected one still shows up
    // in the compared list.
    return state.is<OtpLoading>()   ? u"loading"_s
           : state.is<OtpSuccess>() ? u"success"_s
                                    : u"initial"_s;
}

QString stateName(const LoginState &state)
{
    if (const auto *error = state.as<LoginError>())
        return u"error:" + error->code;
    // The user id is kept in the text, so a login for id 7 reads "success:7" and a wrong result is
    // told apart from a right one.
    if (const auto *success = state.as<LoginSuccess>())
        return u"success:" + success->result.userId;
    return state.is<LoginLoading>() ? u"loading"_s : u"initial"_s;
}

class SignInHoldersTest : public AppFixture
{
protected:
    // The generic listener picks the stateName overload from the holder's state type. Listening
    // does not report the current state: the lists start with "loading", not "initial".
    template <typename Holder> void record(Holder &holder)
    {
        m_subscriptions.push_back(
            holder.listen([this](const auto &state) { m_seen << stateName(state); }));
    }

    // Shared by all the holders a test records, so with two of them running the tests rely on the
    // counts and not on how the entries interleave.
    QStringList m_seen;
    // Fixture members outlive the test body, so each subscription is destroyed after the local
    // holder it came from.
    std::vector<Subscription> m_subscriptions;
};

TEST_F(SignInHoldersTest, ACodeRequestEmitsLoadingThenItsOutcomeEveryTime)
{
    OtpCubit cubit(OtpRepository(), &m_connectivity);
    record(cubit);
    m_server.onSequence("POST", "/v2/auth/otp",
                        {ScriptedResponse::json(200, "{}"), ScriptedResponse::json(200, "{}"),
                         ScriptedResponse::json(429, "{}")});
    for (int request = 0; request < 3; ++request) {
        cubit.sendOtp(QStringLiteral("ne"), std::nullopt, QStringLiteral("9812345678"));
        // Each request adds two entries, so the waits are for 2, 4 and 6. The wait is needed
        // before the next call, because a request made while one is running is ignored.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_seen.size() == 2 * (request + 1); }));
    }
    // A second success reaches the listeners too; a 429 without a code is tooManyRequests.
    EXPECT_EQ(m_seen, QStringList({"loading", "success", "loading", "success", "loading",
                                   "error:tooManyRequests"}));
    EXPECT_EQ(m_server.requests().first().body,
              QByteArray(R"({"phoneNumber":"9812345678","locale":"ne"})"));
}

TEST_F(SignInHoldersTest, OfflineNeitherHolderEmitsOrSends)
{
    // Set before the calls, as the holders look at the connection before they emit loading.
    m_connectivity.setOnline(false);
    OtpCubit otp(OtpRepository(), &m_connectivity);
    LoginCubit login(LoginRepository(), &m_connectivity);
    record(otp);
    record(login);
    otp.sendOtp(QStringLiteral("en"), QStringLiteral("a@b.np"));
    login.login(QStringLiteral("9812345678"), QStringLiteral("1234"));
    // Gives the connectivity probe time to answer; without it the empty lists would prove nothing.
    AppRootStandIn::settle();
    EXPECT_TRUE(m_seen.isEmpty());
    EXPECT_TRUE(login.state().is<LoginInitial>());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// A second press while a request runs, from before its connectivity probe, sends nothing;
// once it answered the next press sends again.
TEST_F(SignInHoldersTest, APressWhileARequestRunsSendsNothing)
{
    OtpCubit otp(OtpRepository(), &m_connectivity);
    LoginCubit login(LoginRepository(), &m_connectivity);
    record(otp);
    record(login);
    m_server.on("POST", "/v2/auth/otp", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/auth/login",
                ScriptedResponse::json(200, R"({"user":{"id":7},"accessToken":"a"})"));
    for (int round = 1; round <= 2; ++round) {
        otp.sendOtp(QStringLiteral("en"), std::nullopt, QStringLiteral("9812345678"));
        otp.sendOtp(QStringLiteral("en"), std::nullopt, QStringLiteral("9812345678"));
        login.login(QStringLiteral("9812345678"), QStringLiteral("1234"));
        login.login(QStringLiteral("9812345678"), QStringLiteral("1234"));
        // Two holders give loading and an outcome each, so a round adds four entries: 4 after the
        // first and 8 after the second.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_seen.size() == 4 * round; }));
        // Leaves time for a request of an ignored press to reach the server before the counts are
        // read.
        AppRootStandIn::settle();
        EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/otp"), round);
        EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/login"), round);
    }
    // Two holders over two rounds make four; an ignored press emits no loading either.
    EXPECT_EQ(m_seen.count(QStringLiteral("loading")), 4);
}

TEST_F(SignInHoldersTest, APhoneLoginEmitsTheResultOrTheServersCode)
{
    LoginCubit cubit(LoginRepository(), &m_connectivity);
    record(cubit);
    m_server.onSequence(
        "POST", "/v2/auth/login",
        {ScriptedResponse::json(401, R"({"error":{"code":"tokenExpiredOrUsed","message":""}})"),
         ScriptedResponse::json(200, R"({"user":{"id":7},"accessToken":"a"})")});
    cubit.login(QStringLiteral("9812345678"), QStringLiteral("1111"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_seen.size() == 2; }));
    // Only the Google token is filled, and only its key appears in the body below; empty signup
    // tokens are left out.
    cubit.login(QStringLiteral("9812345678"), QStringLiteral("1234"),
                {.apple = {}, .email = {}, .google = "g"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_seen.size() == 4; }));
    EXPECT_EQ(m_seen, QStringList({"loading", "error:tokenExpiredOrUsed", "loading", "success:7"}));
    EXPECT_EQ(m_server.requests().last().body,
              QByteArray(R"({"phoneNumber":"9812345678","code":"1234","googleSignupToken":"g"})"));
}

// Runs completeLogin from a plain page with a ready login result. The server's account document
// has another name and phone than that result, so a test can tell which of the two the profile
// took.
class CompleteLoginTest : public AppFixture
{
protected:
    CompleteLoginTest()
    {
        m_server.on("POST", "/v2/me/push-token", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/me",
                    ScriptedResponse::json(200, R"({"id":"u1","name":"Doc Name","phone":"98"})"));
        m_signIn.root.open(QStringLiteral("/ProbePage"));
    }

    // Returns only when the whole sign-in has ended, so the checks after it need no waiting.
    void completeOnPage() { runTask(completeLogin(m_signIn.top(), m_result)); }
    QString storedAccess() { return runTask(secureStorage().getAccessTokenV2()); }
    QString storedRefresh() { return runTask(secureStorage().getRefreshTokenV2()); }
    // Lists method and path in the order the server received them, for instance "GET /v2/me".
    QStringList paths() const
    {
        QStringList paths;
        for (const RecordedRequest &request : m_server.requests())
            paths << QString::fromLatin1(request.method + ' ' + request.path);
        return paths;
    }

    SignInStandIn m_signIn;
    LoginModel m_result{"u1", "9812345678", "Sita", "access-1", "refresh-1"};
};

TEST_F(CompleteLoginTest, ANewSessionIsStoredLoadedGatedAndOpensTheShell)
{
    completeOnPage();
    // The order matters: the push registration goes out first, then the account is loaded.
    EXPECT_EQ(paths(), QStringList({"POST /v2/me/push-token", "GET /v2/me"}));
    EXPECT_EQ(m_server.requests().first().body,
              QByteArray(R"({"externalId":"u1","sound":"vorna_alert"})"));
    // The tokens were stored before the account was asked for.
    EXPECT_EQ(m_server.requests().last().header("Authorization"), QByteArray("Bearer access-1"));
    EXPECT_EQ(storedAccess(), u"access-1");
    EXPECT_EQ(storedRefresh(), u"refresh-1");
    // The gates run in this order, and only after the account has been loaded.
    EXPECT_EQ(m_signIn.calls, QStringList({"identity", "legal", "name"}));
    // The sign-in's name and phone, not the document's.
    EXPECT_EQ(m_signIn.profile.name(), u"Sita");
    EXPECT_EQ(m_signIn.profile.phoneNumber(), u"9812345678");
    // The shell replaces the page that started the sign-in, so there is no way back to it.
    EXPECT_EQ(m_signIn.locations(), QStringList({"/NavBottom"}));
    SnackPanel *snack = currentSnackBar(m_signIn.top());
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->message(), u"Login Success");
}

TEST_F(CompleteLoginTest, AGateThatStopsEndsTheSignInThere)
{
    const struct
    {
        bool legalStops;
        bool nameStops;
        QStringList calls;
    } cases[] = {
        {true, false, {"identity", "legal"}},
        {false, true, {"identity", "legal", "name"}},
    };
    for (const auto &testCase : cases) {
        m_signIn.root.navigator->go(QStringLiteral("/ProbePage"));
        m_signIn.calls.clear();
        m_signIn.legalStops = testCase.legalStops;
        m_signIn.nameStops = testCase.nameStops;
        completeOnPage();
        // A stop at the legal gate means the name gate is not reached, so the first list ends at
        // "legal".
        EXPECT_EQ(m_signIn.calls, testCase.calls);
        EXPECT_EQ(m_signIn.locations(), QStringList({"/ProbePage"}));
    }
}

TEST_F(CompleteLoginTest, AFailedAccountDocumentLeavesNoHalfSession)
{
    m_server.on("GET", "/v2/me",
                ScriptedResponse::json(
                    500, R"({"error":{"code":"internalServerError","message":"down"}})"));
    completeOnPage();
    // The tokens are stored before the account is asked for, so empty values here mean they were
    // removed again after the failure.
    EXPECT_EQ(storedAccess(), u"");
    EXPECT_EQ(storedRefresh(), u"");
    EXPECT_TRUE(m_signIn.calls.isEmpty());
    EXPECT_EQ(m_signIn.profile.userId(), u"");
    EXPECT_EQ(m_signIn.locations().last(), u"/ProbePage");
    SnackPanel *snack = currentSnackBar(m_signIn.top());
    ASSERT_NE(snack, nullptr);
    // The text comes from the error code, not from the message "down" that the server sent.
    EXPECT_EQ(snack->message(), messageCode(u"internalServerError", m_signIn.top()));
}

TEST_F(CompleteLoginTest, AFailedPushRegistrationIsIgnored)
{
    // The connection breaks without any answer, and the sign-in still carries on to the shell.
    m_server.on("POST", "/v2/me/push-token", ScriptedResponse::dropped());
    completeOnPage();
    EXPECT_EQ(m_signIn.locations(), QStringList({"/NavBottom"}));
}

TEST_F(CompleteLoginTest, APageClosedBeforeTheAccountArrivesKeepsNoSession)
{
    m_server.on("GET", "/v2/me",
                {.status = 200,
                 .headers = {},
                 .body = R"({"id":"u1"})",
                 .delay = std::chrono::milliseconds(200),
                 .dropConnection = false,
                 .bodyCutAfter = std::nullopt});
    QWidget *page = m_signIn.top();
    // A QCoro task starts running as soon as it is made, so the test can hold it here and act
    // while it is still waiting for the account.
    QCoro::Task<void> task = completeLogin(page, m_result);
    // Once this request has arrived the tokens are already stored, and the 200 ms delay leaves
    // time to close the page before the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestCount("GET", "/v2/me") == 1; }));
    m_signIn.root.navigator->go(QStringLiteral("/SupportPage"));
    // The page that owned the sign-in is gone, so the task ends by throwing and does not go on to
    // the gates.
    EXPECT_THROW(runTask(std::move(task)), OwnerGone);
    // Waits, because the stored tokens may be cleared only after the exception has come out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedAccess().isEmpty(); }));
    EXPECT_EQ(storedRefresh(), u"");
    EXPECT_TRUE(m_signIn.calls.isEmpty());
}

}  // namespace
}  // namespace vorna::test
