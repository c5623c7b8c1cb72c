// The "/auth" answers and repositories against the fake server.
#include "features/auth/api/auth_repository.h"
#include "features/auth/api/native_sign_in.h"
#include "features/auth/data/models/login_model.h"
#include "features/auth/data/models/social_auth_model.h"
#include "features/auth/data/repository/apple_login_repository.h"
#include "features/auth/data/repository/email_login_repository.h"
#include "features/auth/data/repository/google_login_repository.h"
#include "features/auth/data/repository/login_repository.h"
#include "features/auth/data/repository/otp_repository.h"

#include "core/network/api_exception.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks how the sign-in answers are read into models and what each repository posts. The model
// tests parse JSON text directly and need no server. The repository tests script an answer, run
// one coroutine to its end with runTask, and compare the recorded path and the raw body as bytes,
// so the order of the keys counts as well as their values. Refusals and missing native sign-in are
// expected as exceptions.
TEST(LoginModelTest, ValuesAreReadInTheirTextForm)
{
    // Numbers and booleans become their text, 42 to "42" and true to "true", while null and
    // missing values become empty. A user that is not an object gives empty user fields but leaves
    // the tokens readable, and an array in place of the whole answer gives an empty model, not an
    // exception.
    const struct
    {
        const char *answer;
        LoginModel expected;
    } cases[] = {
        {R"({"user":{"id":42,"phone":"9812345678","name":"Sita"},"accessToken":"a",
             "refreshToken":"r"})",
         {"42", "9812345678", "Sita", "a", "r"}},
        {R"({"user":null,"accessToken":"a","refreshToken":"r"})", {"", "", "", "a", "r"}},
        {R"({"user":"u1","accessToken":7})", {"", "", "", "7", ""}},
        {R"({"user":{"id":null,"name":true}})", {"", "", "true", "", ""}},
        {R"([])", {}},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(LoginModel::fromMap(ordered_json::parse(testCase.answer)), testCase.expected)
            << testCase.answer;
}

TEST(SocialAuthModelTest, OnlyTheValueTrueAsksForAPhone)
{
    const LoginModel login{"u1", "98", "Ram", "a", "r"};
    // Has no braces around it and no comma at its end, because the helper below puts its own text
    // in front and closes the object.
    const char *loginFields = R"("user":{"id":"u1","phone":"98","name":"Ram"},
                                  "accessToken":"a","refreshToken":"r")";
    // The extra fields go first and must end with their own comma, or the joined text does not
    // parse.
    const auto answer = [&](const char *extra) {
        const QByteArray text = QByteArray("{") + extra + loginFields + "}";
        return ordered_json::parse(text.toStdString());
    };
    // The text "true" is read as a login: its token is ignored.
    const SocialAuthModel textTrue =
        SocialAuthModel::emailAnswer(answer(R"("needsPhone":"true","emailSignupToken":"s",)"));
    // The text "true" is not the boolean, so the answer counts as a finished login and its signup
    // token is dropped.
    EXPECT_FALSE(textTrue.needsPhone);
    EXPECT_EQ(textTrue.login, login);
    EXPECT_EQ(textTrue.signupToken, std::nullopt);

    const SocialAuthModel email =
        SocialAuthModel::emailAnswer(answer(R"("needsPhone":true,"emailSignupToken":5,)"));
    EXPECT_TRUE(email.needsPhone);
    EXPECT_EQ(email.signupToken, QStringLiteral("5"));
    // The login fields are in this answer too, yet none are read: a model holds either a login or
    // a request for a phone. The numeric token 5 is taken as "5".
    EXPECT_EQ(email.login, std::nullopt);

    const SocialAuthModel google = SocialAuthModel::googleAnswer(ordered_json::parse(
        R"({"needsPhone":true,"googleSignupToken":"g","email":"a@b.np","fullName":null})"));
    EXPECT_EQ(google.signupToken, QStringLiteral("g"));
    EXPECT_EQ(google.email, QStringLiteral("a@b.np"));
    // A null name stays absent here, unlike in LoginModel, where null becomes an empty text.
    EXPECT_EQ(google.fullName, std::nullopt);

    const SocialAuthModel apple = SocialAuthModel::appleAnswer(
        ordered_json::parse(R"({"needsPhone":true,"googleSignupToken":"g","fullName":"Hari"})"));
    // The answer holds a Google token only. Each provider reads the key of its own, so the Apple
    // model ends up with no token.
    EXPECT_EQ(apple.signupToken, std::nullopt);
    EXPECT_EQ(apple.fullName, QStringLiteral("Hari"));
}

class SignInRepositoriesTest : public AppFixture
{
protected:
    // Takes the path without its "/v2" prefix, the way the table below lists it, and answers with
    // an empty object unless told otherwise.
    void answer(const QByteArray &path, const char *body = "{}")
    {
        m_server.on("POST", "/v2" + path, ScriptedResponse::json(200, body));
    }
    const RecordedRequest &last() const { return m_server.requests().last(); }
};

TEST_F(SignInRepositoriesTest, EachOperationPostsItsBody)
{
    const struct
    {
        const char *path;
        // A function and not a ready task: a QCoro task starts when it is made, so one built in
        // the table would send its request before the answer is scripted.
        std::function<QCoro::Task<void>()> call;
        const char *body;
    } cases[] = {
        {"/auth/otp", []() -> QCoro::Task<void> { co_await OtpRepository().sendOtp("9812345678"); },
         R"({"phoneNumber":"9812345678"})"},
        {"/auth/otp",
         []() -> QCoro::Task<void> {
             // When an email is given it takes the place of the phone number, which is then left
             // out of the body.
             co_await OtpRepository().sendOtp("9812345678", QStringLiteral("a@b.np"),
                                              QStringLiteral("ne"));
         },
         R"({"email":"a@b.np","locale":"ne"})"},
        {"/auth/otp",
         []() -> QCoro::Task<void> {
             // An empty locale is treated like a missing one and adds no key.
             co_await OtpRepository().sendOtp("9812345678", std::nullopt, QString());
         },
         R"({"phoneNumber":"9812345678"})"},
        {"/auth/login",
         []() -> QCoro::Task<void> { co_await LoginRepository().login("9812345678", "1234"); },
         R"({"phoneNumber":"9812345678","code":"1234"})"},
        {"/auth/login",
         []() -> QCoro::Task<void> {
             // The body lists the tokens as Apple, Google, email, which is not the order of the
             // struct's fields, and the comparison is exact.
             const SignupTokens tokens{.apple = "ap", .email = "em", .google = "go"};
             co_await LoginRepository().login("9812345678", "1234", tokens);
         },
         R"({"phoneNumber":"9812345678","code":"1234","appleSignupToken":"ap",)"
         R"("googleSignupToken":"go","emailSignupToken":"em"})"},
        {"/auth/email",
         []() -> QCoro::Task<void> {
             // The code is the first argument but comes second in the body; swapping the two
             // arguments would still compile, and only the body shows it.
             co_await EmailLoginRepository().verifyCode("1234", "a@b.np");
         },
         R"({"email":"a@b.np","code":"1234"})"},
        {"/auth/google",
         []() -> QCoro::Task<void> {
             // The arguments run code, verifier, redirect address, while the body puts the address
             // before the verifier.
             co_await GoogleLoginRepository().exchangeCode("c", "v", "http://127.0.0.1:53127");
         },
         R"({"code":"c","redirectUri":"http://127.0.0.1:53127","codeVerifier":"v"})"},
        {"/auth/apple",
         []() -> QCoro::Task<void> { co_await AppleLoginRepository().verifyIdentity("id"); },
         R"({"identityToken":"id"})"},
        {"/auth/apple",
         []() -> QCoro::Task<void> {
             // The two name keys appear only when names are passed; the case above sends the
             // identity token alone.
             co_await AppleLoginRepository().verifyIdentity("id", QStringLiteral("Sita"),
                                                            QStringLiteral("Rai"));
         },
         R"({"identityToken":"id","givenName":"Sita","familyName":"Rai"})"},
        {"/auth/logout", []() -> QCoro::Task<void> { co_await AuthRepository().logout("r"); },
         R"({"refreshToken":"r"})"},
    };
    for (const auto &testCase : cases) {
        // Must come before the call, as the request goes out while the task runs. Paths that
        // repeat are scripted again for each case.
        answer(testCase.path);
        runTask(testCase.call());
        EXPECT_EQ(last().path, QByteArray("/v2") + testCase.path);
        EXPECT_EQ(last().body, QByteArray(testCase.body)) << testCase.path;
    }
}

TEST_F(SignInRepositoriesTest, AnswersAndRefusalsReachTheCaller)
{
    answer("/auth/login", R"({"user":{"id":42},"accessToken":"a","refreshToken":"r"})");
    // The numeric id reaches the caller as text, read the same way as in the model test.
    EXPECT_EQ(runTask(LoginRepository().login("9812345678", "1234")).userId, u"42");

    m_server.on(
        "POST", "/v2/auth/otp",
        ScriptedResponse::json(400, R"({"error":{"code":"phoneNumberNotNepal","message":"m"}})"));
    try {
        runTask(OtpRepository().sendOtp("9612345678"));
        // Reached only when nothing was thrown. Without it a call that wrongly succeeds would skip
        // the catch block and the test would pass.
        ADD_FAILURE() << "a refusal must throw";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"phoneNumberNotNepal");
    }
    // A refusal is final: the repository throws after one request and does not try again.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/otp"), 1);
}

// Needs no fixture, since both calls fail before any server is involved. The exception names the
// provider, which lets a caller tell the two apart.
TEST(NativeSignInTest, TheDesktopHasNoNativeTokens)
{
    try {
        runTask(getGoogleToken());
        ADD_FAILURE() << "no native Google sign-in";
    } catch (const OAuthPlatformUnsupported &error) {
        EXPECT_EQ(error.provider(), u"google");
    }
    try {
        runTask(getAppleIdentityToken());
        ADD_FAILURE() << "no native Apple sign-in";
    } catch (const OAuthPlatformUnsupported &error) {
        EXPECT_EQ(error.provider(), u"apple");
    }
}

}  // namespace
}  // namespace vorna::test
