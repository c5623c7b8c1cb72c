// The "/me" operations against the fake server.
#include "features/auth/api/me_repository.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Runs MeRepository against the fake server and checks the request each call sends, how its answer
// is read, and when the account comes from the cache. The constructor signs a user in; a test then
// scripts a reply with answer, runs the call to its end with runTask and looks at the recorded
// request through last. Tests write paths as the repository knows them, and the "/v2" prefix is
// added for the server's side.
class MeRepositoryTest : public AppFixture
{
protected:
    MeRepositoryTest()
    {
        // The token expires an hour after the fixture's clock, so the session is current for the
        // whole test.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // The default body is an empty object, enough for operations that return nothing. A reply must
    // be scripted before the call that needs it.
    void answer(const QByteArray &method, const QByteArray &path, const char *body = "{}")
    {
        m_server.on(method, "/v2" + path, ScriptedResponse::json(200, body));
    }
    // Needs at least one recorded request. It refers into the server's list, so it is called
    // afresh after each operation and not kept.
    const RecordedRequest &last() const { return m_server.requests().last(); }
    MeRepository m_repository;
};

TEST_F(MeRepositoryTest, EachOperationSendsItsRequest)
{
    // An empty body means that none is sent. Some of the content comes from the repository itself:
    // the push token call passes only "u1", and the sound is added. In the last row the id "a/b?c"
    // has to arrive as a%2Fb%3Fc, or its slash would split the path and its question mark begin a
    // query.
    const struct
    {
        const char *method;
        const char *path;
        // Wrapping each call in a function lets the rows hold methods with different arguments;
        // the repository is passed in when the row runs.
        std::function<QCoro::Task<void>(const MeRepository &)> call;
        const char *body;
    } cases[] = {
        {"DELETE", "/me", [](const MeRepository &r) { return r.deleteAccount(); }, ""},
        {"PATCH", "/me/profile", [](const MeRepository &r) { return r.updateProfile("Sita"); },
         R"({"name":"Sita"})"},
        {"PATCH", "/me/username", [](const MeRepository &r) { return r.updateUsername("sita"); },
         R"({"username":"sita"})"},
        {"DELETE", "/me/avatar", [](const MeRepository &r) { return r.removeAvatar(); }, ""},
        {"POST", "/me/avatar/sample", [](const MeRepository &r) { return r.selectSampleAvatar(3); },
         R"({"sampleId":3})"},
        {"POST", "/me/email-change/otp",
         [](const MeRepository &r) { return r.requestEmailChangeOtp("a@b.np"); },
         R"({"email":"a@b.np"})"},
        {"POST", "/me/phone-change/otp",
         [](const MeRepository &r) { return r.requestPhoneChangeOtp("98"); },
         R"({"phoneNumber":"98"})"},
        {"POST", "/me/link/apple", [](const MeRepository &r) { return r.linkApple("tok"); },
         R"({"identityToken":"tok"})"},
        {"DELETE", "/me/link/apple", [](const MeRepository &r) { return r.unlinkApple(); }, ""},
        {"DELETE", "/me/link/google", [](const MeRepository &r) { return r.unlinkGoogle(); }, ""},
        {"POST", "/me/push-token", [](const MeRepository &r) { return r.registerPushToken("u1"); },
         R"({"externalId":"u1","sound":"vorna_alert"})"},
        {"POST", "/me/send-test-push", [](const MeRepository &r) { return r.sendTestPush(); }, ""},
        {"POST", "/me/viewed-merchant",
         [](const MeRepository &r) { return r.markMerchantViewed(); }, ""},
        {"POST", "/me/memberships/a%2Fb%3Fc/deactivate",
         [](const MeRepository &r) { return r.deactivateMembership("a/b?c"); }, ""},
    };
    for (const auto &testCase : cases) {
        answer(testCase.method, testCase.path);
        runTask(testCase.call(m_repository));
        EXPECT_EQ(last().method, testCase.method) << testCase.path;
        EXPECT_EQ(last().path, QByteArray("/v2") + testCase.path);
        // Compared byte for byte, so the order of the keys and the absence of spaces count too.
        EXPECT_EQ(last().body, QByteArray(testCase.body)) << testCase.path;
    }
}

TEST_F(MeRepositoryTest, AnswersAreReadAsTheOperationsSay)
{
    // The flag is the text "true" and not a JSON true, so the name counts as taken.
    answer("GET", "/me/username-available", R"({"available": "true"})");
    EXPECT_FALSE(runTask(m_repository.checkUsernameAvailable("sita")));
    EXPECT_EQ(last().rawQuery, QByteArray("username=sita"));
    answer("POST", "/me/email-change/verify", R"({})");
    EXPECT_EQ(runTask(m_repository.verifyEmailChange("1234", "a@b.np")), QStringLiteral("null"));
    // The code is the first argument of the call but the second key of the body.
    EXPECT_EQ(last().body, QByteArray(R"({"email":"a@b.np","code":"1234"})"));
    // The number sent back is returned as text, and it is the server's value that counts, not the
    // "98" passed in.
    answer("POST", "/me/phone-change/verify", R"({"phone": 9800000000})");
    EXPECT_EQ(runTask(m_repository.verifyPhoneChange("1234", "98")), QStringLiteral("9800000000"));
    answer("PATCH", "/me/notification-prefs", R"({"notificationPrefs": {"billing": false}})");
    EXPECT_FALSE(runTask(m_repository.updateNotificationPrefs({{"billing", false}})).billing);
    // Preferences that are not a map are refused, and so is an account answer that is a list,
    // further down.
    answer("PATCH", "/me/notification-prefs", R"({"notificationPrefs": true})");
    EXPECT_THROW(runTask(m_repository.updateNotificationPrefs({})), ModelFormatError);
    answer("GET", "/me", R"([1])");
    EXPECT_THROW(runTask(m_repository.getMe()), ModelFormatError);
}

TEST_F(MeRepositoryTest, TheAccountIsReadFromTheCacheUntilAWrite)
{
    answer("GET", "/me", R"({"user": {"id": "u1", "name": "Sita"}})");
    // The write's answer holds no account, so the next read has to ask the server again.
    answer("PATCH", "/me/username");
    EXPECT_EQ(runTask(m_repository.getMe()).name, QStringLiteral("Sita"));
    // Served from the cache: two reads, one request.
    runTask(m_repository.getMe());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me"), 1);
    // Any name held in the cache may be outdated after this, so the write empties it and the next
    // read makes the count 2.
    runTask(m_repository.updateUsername("sita"));
    runTask(m_repository.getMe());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me"), 2);
    // Nothing was written since the last read, yet fresh goes past the cache and brings the count
    // to 3.
    runTask(m_repository.fresh().getMe());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me"), 3);
}

}  // namespace
}  // namespace vorna::test
