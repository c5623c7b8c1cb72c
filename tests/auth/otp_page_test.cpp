// The code page on its own, opened with its route argument, over the real holders and
// repositories against the fake server and on the fake clock.
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/widgets/denied_banner.h"
#include "core/widget/fields/otp_code_input.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "l10n_test_support.h"
#include "sign_in_stand_in.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <chrono>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// Drives the code page with real key presses and clicks and checks both what it shows and what it
// posts. A test opens the page through its route, types into the code field, presses confirm or
// resend, and waits with qWaitFor, because answers arrive through the event loop. Time moves only
// when a test steps the fake clock. The constructor scripts the code request and the two calls
// that follow a login; the login and email answers are scripted by the tests that need them,
// before the click that sends the request.
class OtpPageTest : public AppFixture
{
protected:
    OtpPageTest()
    {
        m_server.on("POST", "/v2/auth/otp", ScriptedResponse::json(200, "{}"));
        m_server.on("POST", "/v2/me/push-token", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/me", ScriptedResponse::json(200, R"({"id":"u9"})"));
    }

    // Goes through the route so that the page gets its argument the way the app passes it. The
    // cast gives null when some other page ended up on top.
    OtpPage *open(OtpPageArgs args)
    {
        m_signIn.root.open(QStringLiteral("/OtpPage"), args);
        return qobject_cast<OtpPage *>(m_signIn.top());
    }
    OtpPage *openPhone() { return open({.phoneNumber = "9812345678", .email = {}, .tokens = {}}); }
    void refuseLoginWith(const char *code)
    {
        // The body is joined from raw pieces around the code, with no escaping: "otpInvalid" gives
        // {"error":{"code":"otpInvalid","message":""}}. A code holding a quote would break the
        // JSON.
        m_server.on("POST", "/v2/auth/login",
                    ScriptedResponse::json(401, QByteArray(R"({"error":{"code":")") + code +
                                                    R"(","message":""}})"));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Adds to what the field already holds: "123" followed by "4" leaves "1234".
    static void type(OtpPage *page, const QString &text)
    {
        page->codeInput()->editor()->setFocus();
        QTest::keyClicks(page->codeInput()->editor(), text);
    }
    // Moves the clock in single seconds rather than one jump, so whatever runs once a second gets
    // its turn at each of them.
    void seconds(int count)
    {
        for (int second = 0; second < count; ++second)
            m_clock.advance(1s);
    }

    SignInStandIn m_signIn;
};

TEST_F(OtpPageTest, TheCountdownReadsOneMinuteAndTheLinkComesOnTheSixtyFirstSecond)
{
    OtpPage *page = openPhone();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->resendCountdown()->text(), u"Resend code in 01:00");
    EXPECT_FALSE(page->resendLink()->isVisible());
    seconds(1);
    EXPECT_EQ(page->resendCountdown()->text(), u"Resend code in 00:59");
    // With the second above, 60 seconds have now passed. The text reads 00:00 but a resend is
    // still refused; the 61st second swaps the countdown for the link.
    seconds(59);
    EXPECT_EQ(page->resendCountdown()->text(), u"Resend code in 00:00");
    EXPECT_FALSE(page->resendAllowed());
    seconds(1);
    EXPECT_TRUE(page->resendAllowed());
    EXPECT_TRUE(page->resendLink()->isVisible());
    EXPECT_FALSE(page->resendCountdown()->isVisible());
}

TEST_F(OtpPageTest, TheCountdownFollowsALiveChangeToNepaliDigits)
{
    OtpPage *page = openPhone();
    ASSERT_NE(page, nullptr);
    seconds(1);
    m_signIn.root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    // No clock step lies between the language change and this check, so the text must be rebuilt
    // from the running value, 59 seconds, and not wait for the next tick.
    EXPECT_EQ(page->resendCountdown()->text(), catalogueText("ne", "otpResendIn") + u" ००:५९");
    seconds(1);
    // One tick later the count goes on from 59 to 58: the change of language did not restart it.
    EXPECT_EQ(page->resendCountdown()->text(), catalogueText("ne", "otpResendIn") + u" ००:५८");
}

TEST_F(OtpPageTest, AResendAsksAgainEmptiesTheCodeAndRestartsTheCountdown)
{
    OtpPage *page = openPhone();
    type(page, QStringLiteral("12"));
    page->resendOtp();  // not allowed yet
    // The typed digits are still there, which shows that the early call stopped before it emptied
    // the field.
    EXPECT_EQ(page->codeInput()->text(), u"12");
    // Sixty seconds would not be enough, as the link is still hidden at 00:00.
    seconds(61);
    click(page->resendLink());
    // One request in all: opening the page asks for no code by itself, and the early call above
    // sent nothing.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_server.requestCount("POST", "/v2/auth/otp") == 1; }));
    EXPECT_EQ(m_server.requests().last().body,
              QByteArray(R"({"phoneNumber":"9812345678","locale":"en"})"));
    EXPECT_EQ(page->codeInput()->text(), u"");
    // The resend takes the permission back at once, so a further one has to wait out a whole new
    // countdown.
    EXPECT_FALSE(page->resendAllowed());
    EXPECT_EQ(page->resendCountdown()->text(), u"Resend code in 01:00");
}

TEST_F(OtpPageTest, TheConfirmButtonWaitsForTheFourthCharacter)
{
    OtpPage *page = openPhone();
    type(page, QStringLiteral("123"));
    EXPECT_FALSE(page->confirmButton()->hasAction());
    EXPECT_EQ(page->codeInput()->look(), OtpCodeInput::Look::idle);
    type(page, QStringLiteral("4"));
    EXPECT_TRUE(page->confirmButton()->hasAction());
    EXPECT_EQ(page->codeInput()->look(), OtpCodeInput::Look::strong);
    // A fifth character is dropped, and the four already typed stay as they were.
    type(page, QStringLiteral("5"));
    EXPECT_EQ(page->codeInput()->text(), u"1234");
    // Calls the page directly, past the button that has no action for a short code, so the page's
    // own length check has to stop it.
    page->loginTap(QStringLiteral("123"));
    // Lets the event loop turn first; a request sent by mistake would otherwise be missed by the
    // count of zero.
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/login"), 0);
}

TEST_F(OtpPageTest, WhileThePhoneLoginRunsTheButtonShowsTheFlameAndIgnoresTaps)
{
    // The 300 ms delay keeps the login open long enough for the busy state to be seen and for a
    // second click to land inside it. The answer carries no refreshToken, and the sign-in goes
    // through all the same.
    m_server.on("POST", "/v2/auth/login",
                {.status = 200,
                 .headers = {},
                 .body = R"({"user":{"id":"u9"},"accessToken":"a"})",
                 .delay = std::chrono::milliseconds(300),
                 .dropConnection = false,
                 .bodyCutAfter = std::nullopt});
    OtpPage *page = openPhone();
    type(page, QStringLiteral("1234"));
    click(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isBusy(); }));
    EXPECT_TRUE(page->confirmButton()->args().busy);
    EXPECT_FALSE(page->confirmButton()->hasAction());
    click(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations() == QStringList{"/NavBottom"}; }));
    // Counted only after the shell has opened, so a request from the second click would have shown
    // up by now.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/login"), 1);
}

TEST_F(OtpPageTest, AnExpiredCodeLocksWithoutASnackAndOtherRefusalsMarkTheCodeWrong)
{
    const struct
    {
        const char *code;
        bool locks;
    } cases[] = {
        {"tokenExpiredOrUsed", true},
        {"otpInvalid", false},
    };
    for (const auto &testCase : cases) {
        refuseLoginWith(testCase.code);
        // A page is opened for each case, so the lock or the mark left by one refusal is not what
        // the next case reads.
        OtpPage *page = openPhone();
        type(page, QStringLiteral("1234"));
        click(page->confirmButton());
        // Waits for either state, so a refusal that takes the wrong branch fails on the checks
        // below, with its code named, and not on a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->isLocked() || page->isWrong(); }))
            << testCase.code;
        EXPECT_EQ(page->isLocked(), testCase.locks);
        EXPECT_EQ(page->lockBanner()->isVisible(), testCase.locks);
        EXPECT_EQ(page->wrongText()->isVisible(), !testCase.locks);
        // A lock empties the field because that code can no longer work, while a wrong code stays
        // so that the user can correct it.
        EXPECT_EQ(page->codeInput()->text(), testCase.locks ? u"" : u"1234");
        EXPECT_EQ(currentSnackBar(page) != nullptr, !testCase.locks) << testCase.code;
        if (testCase.locks) {
            EXPECT_EQ(page->lockBanner()->title(), catalogueText("en", "otpLockedTitle"));
        } else {
            EXPECT_EQ(page->codeInput()->look(), OtpCodeInput::Look::wrong);
        }
        // The next keystroke clears either state.
        QTest::keyClick(page->codeInput()->editor(),
                        testCase.locks ? Qt::Key_7 : Qt::Key_Backspace);
        // The key depends on the case because a locked field is already empty and Backspace would
        // change nothing in it: there a 7 is typed, while the wrong code loses its last digit and
        // becomes "123".
        EXPECT_FALSE(page->isLocked());
        EXPECT_FALSE(page->isWrong());
        EXPECT_FALSE(page->lockBanner()->isVisible());
    }
}

TEST_F(OtpPageTest, CallSupportOpensAboveAndTheBannerStays)
{
    refuseLoginWith("tokenExpiredOrUsed");
    OtpPage *page = openPhone();
    type(page, QStringLiteral("1234"));
    click(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isLocked(); }));
    click(page->lockBanner()->actionButton());
    // Only the last location is compared, since the code page stays in the stack under the support
    // page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations().last() == u"/SupportPage"; }));
    m_signIn.root.navigator->pop();
    AppRootStandIn::settle();
    // The same page object is asked again after the pop; leaving for support and coming back does
    // not count as the edit that clears a lock.
    EXPECT_TRUE(page->lockBanner()->isVisible());
}

TEST_F(OtpPageTest, ScreenReadersReachTheCodeFieldAndTheKeyboardReachesEveryControl)
{
    OtpPage *page = openPhone();
    // The reader is pointed at the inner line edit, the widget that takes the keys, and not at the
    // code input around it.
    QAccessibleInterface *field =
        QAccessible::queryAccessibleInterface(page->codeInput()->editor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), catalogueText("en", "verificationCode"));
    // The test has not set the focus yet, so the page itself must have put it in the field on
    // opening.
    EXPECT_TRUE(page->codeInput()->editor()->hasFocus());
    // The code is completed first, so the button has its action when Tab leaves the field.
    type(page, QStringLiteral("1234"));
    QTest::keyClick(page->codeInput()->editor(), Qt::Key_Tab);
    EXPECT_TRUE(page->confirmButton()->hasFocus());
    QAccessibleInterface *confirm = QAccessible::queryAccessibleInterface(page->confirmButton());
    EXPECT_EQ(confirm->role(), QAccessible::Button);
    EXPECT_EQ(confirm->text(QAccessible::Name), catalogueText("en", "confirm"));
}

TEST_F(OtpPageTest, TheDestinationIsGroupedOnlyForTenDigits)
{
    // Ten digits split 4-3-3, so 9812345678 reads 9812 345 678. Nine digits keep the +977 prefix
    // but stay in one piece, and an email is shown as it is, with no prefix.
    const struct
    {
        OtpPageArgs args;
        const char16_t *shown;
    } cases[] = {
        {{.phoneNumber = "9812345678", .email = {}, .tokens = {}}, u"+977 9812 345 678"},
        {{.phoneNumber = "981234567", .email = {}, .tokens = {}}, u"+977 981234567"},
        {{.phoneNumber = {}, .email = "a@b.np", .tokens = {}}, u"a@b.np"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(open(testCase.args)->destination(), QString::fromUtf16(testCase.shown));
}

TEST_F(OtpPageTest, AnEmailWithoutAnAccountGoesBackToAddAPhone)
{
    // With needsPhone true the answer carries a signup token in place of a session, so the page
    // cannot finish the sign-in here.
    m_server.on("POST", "/v2/auth/email",
                ScriptedResponse::json(200, R"({"needsPhone":true,"emailSignupToken":"etok"})"));
    OtpPage *page = open({.phoneNumber = {}, .email = "ram@mail.com", .tokens = {}});
    type(page, QStringLiteral("5555"));
    click(page->confirmButton());
    // The whole list is compared: the login page must stand alone, with no code page left below it
    // to go back to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations() == QStringList{"/LoginPage"}; }));
    EXPECT_EQ(m_server.requests().last().body,
              QByteArray(R"({"email":"ram@mail.com","code":"5555"})"));
    auto *login = qobject_cast<LoginPage *>(m_signIn.top());
    ASSERT_NE(login, nullptr);
    // The email is already proven, so the login page opens for signing up and asks for a phone
    // number, with the chip naming the address in use.
    EXPECT_TRUE(login->isSignupMode());
    EXPECT_FALSE(login->isEmail());
    EXPECT_EQ(login->signedInChip()->text(), u"Signed in as ram@mail.com");
}

TEST_F(OtpPageTest, AnEmailCodeSignsInAndARefusedOneIsHandledLikeAPhoneCode)
{
    // The answers are used in order: the first confirm is refused and the second one signs in.
    m_server.onSequence(
        "POST", "/v2/auth/email",
        {ScriptedResponse::json(401, R"({"error":{"code":"tokenExpiredOrUsed","message":""}})"),
         ScriptedResponse::json(200,
                                R"({"user":{"id":"u9"},"accessToken":"a","refreshToken":"r"})")});
    OtpPage *page = open({.phoneNumber = {}, .email = "ram@mail.com", .tokens = {}});
    type(page, QStringLiteral("1111"));
    click(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isLocked(); }));
    // The page must drop its busy state after a refusal, or the second confirm would be ignored.
    EXPECT_FALSE(page->isBusy());
    // Nothing is deleted first: the lock emptied the field, so these four digits make a full code
    // and also lift the lock.
    type(page, QStringLiteral("2222"));
    click(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/email"), 2);
}

}  // namespace
}  // namespace vorna::test
