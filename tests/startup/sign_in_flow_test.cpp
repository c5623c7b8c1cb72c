// A new user's sign-in by phone through the root widget: the sign-in method page, the login
// and code pages, then what a finished sign-in runs (the account document, the legal gate,
// the full-name gate) on the real pages, holders and repositories against the fake server.
#include "my_app.h"

#include "features/app_version/api/platform_shell_checker.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/full_name_gate_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "core/widget/fields/otp_code_input.h"
#include "features/auth/presentation/widgets/sign_in_field.h"
#include "features/language/presentation/language_page.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/widgets/legal_document_card.h"
#include "features/splash/presentation/splash_page.h"

#include "core/navigation/entry_redirects.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Plays a phone sign-in through the real root widget with clicks and key presses, answered by
// scripted server responses. The fixture scripts the answers both tests need; each test adds its
// account and legal answers first and then calls signInByPhone, which launches the app, asks for a
// code and confirms it. Pages change while the event loop turns, so the steps wait with pumpUntil
// before they touch the next page. One test follows the gates as far as the shell, the other stops
// at a failed account fetch.
constexpr const char *kOtpPath = "/v2/auth/otp";
constexpr const char *kLoginPath = "/v2/auth/login";
constexpr const char *kPushPath = "/v2/me/push-token";
constexpr const char *kMePath = "/v2/me";
constexpr const char *kLegalPath = "/v2/me/legal-documents";
constexpr const char *kAcceptPath = "/v2/me/legal-documents/terms/accept";
constexpr const char *kProfilePath = "/v2/me/profile";

class SignInFlowTest : public AppFixture
{
protected:
    SignInFlowTest()
    {
        // The entry state and the launch mark belong to the process, not to the app object.
        // Without clearing them, a launch in an earlier test would make the platform check skip
        // its work here.
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        m_server.on("GET", "/v2/platform-config/public",
                    ScriptedResponse::json(200, R"({"maintenanceMode": false})"));
        m_server.on("POST", kOtpPath, ScriptedResponse::json(200, R"({"sent": true})"));
        m_server.on("POST", kPushPath, ScriptedResponse::json(200, "{}"));
        m_server.on("POST", kLoginPath,
                    ScriptedResponse::json(200, R"({"user": {"id": "u9", "phone": "9812345678",
                        "name": ""}, "accessToken": "acc", "refreshToken": "ref"})"));
    }
    // Ends the app while the base fixture's server and clock still exist.
    ~SignInFlowTest() override { m_app.reset(); }

    // A first launch as far as the sign-in method page, then on to the phone login page.
    LoginPage *openLoginPage()
    {
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        pumpUntil([&] { return m_server.requestCount("GET", "/v2/platform-config/public") == 1; });
        // A condition that stays false makes this a plain pause of 100 ms, giving the app time to
        // handle the configuration answer before the clock moves.
        pumpUntil([] { return false; }, 100);
        // The splash's minimum display runs on the test's clock, so it is passed by advancing that
        // clock and not by waiting.
        m_clock.advance(SplashPage::kMinimumDisplay);
        if (!pumpUntil([&] { return top<LanguagePage>() != nullptr; }))
            return nullptr;
        // Goes straight to the sign-in method page, so that no language or role has to be picked
        // on the way.
        m_app->navigator()->go(QStringLiteral("/AuthMethodsPage"));
        if (!pumpUntil([&] { return top<AuthMethodsPage>() != nullptr; }))
            return nullptr;
        QTest::mouseClick(top<AuthMethodsPage>()->phoneButton(), Qt::LeftButton);
        pumpUntil([&] { return top<LoginPage>() != nullptr; });
        return top<LoginPage>();
    }
    // Asks for the code for the phone number and confirms it on the code page.
    void signInByPhone()
    {
        LoginPage *login = openLoginPage();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // check HasFatalFailure before they go on.
        ASSERT_NE(login, nullptr);
        type(login->field()->editor(), QStringLiteral("9812345678"));
        // Checked before the click, so that a button left without an action fails here and not as
        // a timeout on the code page.
        ASSERT_TRUE(login->submitButton()->hasAction());
        QTest::mouseClick(login->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return top<OtpPage>() != nullptr; }));
        EXPECT_EQ(body(kOtpPath), ordered_json::parse(R"({"phoneNumber": "9812345678",
                                                          "locale": "en"})"));
        OtpPage *otp = top<OtpPage>();
        type(otp->codeInput()->editor(), QStringLiteral("1234"));
        QTest::mouseClick(otp->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return m_server.requestCount("POST", kLoginPath) == 1; }));
        // ordered_json keeps its keys in sequence and compares them in it, so the order of the
        // fields counts as well as their values.
        EXPECT_EQ(body(kLoginPath),
                  ordered_json::parse(R"({"phoneNumber": "9812345678", "code": "1234"})"));
    }

    static void type(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    // Runs the event loop until done holds or ms of real time have passed; the test's clock plays
    // no part. A condition that already holds returns without handling an event, and done is asked
    // once more at the end, so its last answer is the result.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    template <typename Page> Page *top() const
    {
        // Null when the page in front is of another type, which lets the tests use it to ask which
        // page is showing.
        return qobject_cast<Page *>(m_app->navigator()->currentPage());
    }
    QStringList stack() const { return m_app->navigator()->locations(); }
    // The last body sent to path.
    ordered_json body(const char *path) const
    {
        // Searches from the newest request back. A body that is not valid JSON gives a discarded
        // value instead of an exception, and a path without a request gives null.
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == path)
                return ordered_json::parse(it->body.toStdString(), nullptr, false);
        }
        return {};
    }
    // The requests of the sign-in and of its gates, in the order the server received them;
    // the shell registers for pushes again once it is open, so only the first one counts.
    QStringList signInRequests() const
    {
        static const QList<QByteArray> watched = {kOtpPath,   kLoginPath,  kPushPath,   kMePath,
                                                  kLegalPath, kAcceptPath, kProfilePath};
        QStringList order;
        for (const RecordedRequest &request : m_server.requests()) {
            const QString line = QString::fromLatin1(request.method + ' ' + request.path);
            // Only a repeated push registration is left out. Other repeats stay, such as the
            // second read of the legal documents, which the test expects in its list.
            if (watched.contains(request.path) &&
                !(request.path == kPushPath && order.contains(line)))
                order << line;
        }
        return order;
    }

    // Null until openLoginPage makes it, so top and stack must not be called earlier.
    std::unique_ptr<MyApp> m_app;
};

TEST_F(SignInFlowTest, ANewUserSignsInAcceptsThePendingTermsGivesANameAndReachesTheShell)
{
    m_server.on("GET", kMePath, ScriptedResponse::json(200, R"({"user": {"id": "u9", "name": "",
                    "phone": "9812345678"}, "onboarding": {}})"));
    // The first answer holds one pending document and the second none, so the read that follows
    // the acceptance lets the user past the gate.
    m_server.onSequence(
        "GET", kLegalPath,
        {ScriptedResponse::json(200, R"({"pending": [{"contentType": "terms", "role": "customer",
            "title": {"en": "Terms of use"}, "bodyEn": "Be kind."}], "accepted": []})"),
         ScriptedResponse::json(200, R"({"pending": [], "accepted": []})")});
    m_server.on("POST", kAcceptPath, ScriptedResponse::json(200, "{}"));
    m_server.on("PATCH", kProfilePath, ScriptedResponse::json(200, "{}"));

    signInByPhone();
    ASSERT_FALSE(HasFatalFailure());

    // The legal gate holds the user on its page with the one pending document.
    ASSERT_TRUE(pumpUntil([&] {
        // The page can be in front before its documents have arrived, so the wait covers both; the
        // cards are read only after that.
        auto *page = top<LegalAcceptancePage>();
        return page && page->cubit().state().is<LegalLoaded>();
    }));
    LegalAcceptancePage *legal = top<LegalAcceptancePage>();
    EXPECT_EQ(stack().last(), u"/LegalAcceptancePage");
    ASSERT_EQ(legal->cards().size(), 1u);
    // The session is already stored while the terms are still pending.
    EXPECT_EQ(runTask(secureStorage().getAccessTokenV2()), u"acc");
    QTest::mouseClick(legal->cards().front()->acceptButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return m_server.requestCount("POST", kAcceptPath) == 1; }));
    EXPECT_EQ(body(kAcceptPath), ordered_json({{"role", "customer"}}));

    // The account has no name: the name gate asks for one.
    ASSERT_TRUE(pumpUntil([&] { return top<FullNameGatePage>() != nullptr; }));
    FullNameGatePage *name = top<FullNameGatePage>();
    type(name->nameField()->findChild<QLineEdit *>(), QStringLiteral("Sita Sharma"));
    QTest::mouseClick(name->continueButton(), Qt::LeftButton);
    // The whole stack is compared: the shell stands alone, with no sign-in page left beneath it to
    // go back to.
    ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(body(kProfilePath), ordered_json({{"name", "Sita Sharma"}}));

    // The sign-in's own requests end with the name; the shell's home tab may read the
    // account again once it shows.
    EXPECT_EQ(signInRequests().mid(0, 8), (QStringList{
                                              "POST /v2/auth/otp",
                                              "POST /v2/auth/login",
                                              "POST /v2/me/push-token",
                                              "GET /v2/me",
                                              "GET /v2/me/legal-documents",
                                              "POST /v2/me/legal-documents/terms/accept",
                                              "GET /v2/me/legal-documents",
                                              "PATCH /v2/me/profile",
                                          }));
    EXPECT_EQ(runTask(secureStorage().getAccessTokenV2()), u"acc");
}

TEST_F(SignInFlowTest, AFailedAccountFetchLeavesNoSessionAndKeepsTheUserOnTheCodePage)
{
    m_server.on("GET", kMePath,
                ScriptedResponse::json(500, R"({"error": {"code": "internalServerError"}})"));

    signInByPhone();
    ASSERT_FALSE(HasFatalFailure());

    // This ends once the server has the request, which can be before the app has handled the
    // answer; the message is waited for separately.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requestCount("GET", kMePath) == 1; }));
    OtpPage *otp = top<OtpPage>();
    ASSERT_NE(otp, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return currentSnackBar(otp) != nullptr; }));
    // The expected text is looked up with the same code and page, so the test does not depend on
    // its wording.
    EXPECT_EQ(currentSnackBar(otp)->message(), messageCode(u"internalServerError", otp));
    // A pause, so that a late move to another page would show in the checks below.
    pumpUntil([] { return false; }, 200);
    EXPECT_EQ(stack().last(), u"/OtpPage");
    EXPECT_TRUE(runTask(secureStorage().getAccessTokenV2()).isEmpty());
    EXPECT_TRUE(runTask(secureStorage().getRefreshTokenV2()).isEmpty());
    // The legal gate comes after the account fetch, so a failure there means the documents are not
    // asked for.
    EXPECT_EQ(m_server.requestCount("GET", kLegalPath), 0);
}

}  // namespace
}  // namespace vorna::test
