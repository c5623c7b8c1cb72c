// The login page and the code page driven as a user drives them, over the real holders and
// repositories against the fake server.
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/widgets/denied_banner.h"
#include "core/widget/fields/otp_code_input.h"
#include "features/auth/presentation/widgets/sign_in_field.h"

#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "l10n_test_support.h"
#include "run_task.h"
#include "sign_in_stand_in.h"

#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

// The server, clock and connectivity members used below are inherited from AppFixture. A test
// scripts the server, opens a route through m_signIn, acts on the widgets, then checks the
// recorded requests and the stack of locations.
class SignInPagesTest : public AppFixture
{
protected:
    // These are the replies a successful sign-in needs besides the login itself, which each test
    // scripts with its own user. A reply registered later for the same method and path takes the
    // place of the one set here, which answerOtpWith relies on.
    SignInPagesTest()
    {
        m_server.on("POST", "/v2/auth/otp", ScriptedResponse::json(200, R"({"sent":true})"));
        m_server.on("POST", "/v2/me/push-token", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/me",
                    ScriptedResponse::json(200, R"({"id":"u9","name":"","phone":"9812345678"})"));
    }

    // Gives null when the page on top is of another type. Call it again after a navigation,
    // because a pointer fetched earlier still refers to the earlier page.
    template <typename Page> Page *top() const { return qobject_cast<Page *>(m_signIn.top()); }
    void openLogin(std::any extra = {}) { m_signIn.root.open(QStringLiteral("/LoginPage"), extra); }
    // Sends key events one by one to the editor, so its own input handling runs. Calling setText
    // on the field replaces the whole text in one step instead.
    static void type(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Each code goes out with status 429 and an empty message, so the code is the one thing that
    // differs between refusals. It is spliced into the JSON unescaped and must hold no quotes or
    // backslashes.
    void answerOtpWith(const char *code)
    {
        m_server.on("POST", "/v2/auth/otp",
                    ScriptedResponse::json(429, QByteArray(R"({"error":{"code":")") + code +
                                                    R"(","message":""}})"));
    }
    // Runs the event loop until the location is on top and gives false on timeout. The stack must
    // not be empty, since last() needs an element.
    bool waitForTop(const QString &location) const
    {
        return QTest::qWaitFor([&] { return m_signIn.locations().last() == location; });
    }
    // Walks the requests from newest to oldest, so a path called twice yields its latest body. A
    // path never called yields an empty array, which makes a comparison with JSON fail plainly.
    QByteArray lastBody(const QByteArray &path) const
    {
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == path)
                return it->body;
        }
        return {};
    }

    // Built after the AppFixture base but before the constructor body above, so it already exists
    // when the replies are scripted. It is destroyed before the base, while the server and clock
    // are still there.
    SignInStandIn m_signIn;
};

TEST_F(SignInPagesTest, ANewUserSignsInByPhoneFromTheLoginPageToTheShell)
{
    m_server.on("POST", "/v2/auth/login",
                ScriptedResponse::json(200, R"({"user":{"id":"u9","phone":"9812345678",
                    "name":"Sita"},"accessToken":"acc","refreshToken":"ref"})"));
    openLogin();
    LoginPage *login = top<LoginPage>();
    ASSERT_NE(login, nullptr);
    // The country code, space and dashes are dropped before sending: "+977 98-1234-5678" becomes
    // 9812345678 in the request body.
    type(login->field()->editor(), QStringLiteral("+977 98-1234-5678"));
    ASSERT_TRUE(login->submitButton()->hasAction());
    click(login->submitButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/OtpPage")));
    // Bodies are compared as raw bytes, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(lastBody("/v2/auth/otp"),
              QByteArray(R"({"phoneNumber":"9812345678","locale":"en"})"));

    OtpPage *otp = top<OtpPage>();
    ASSERT_NE(otp, nullptr);
    EXPECT_EQ(otp->sentTo()->text(), u"We sent a code to");
    // For display the ten digits get the country code back and are grouped 4-3-3.
    EXPECT_EQ(otp->destinationText()->text(), u"+977 9812 345 678");
    type(otp->codeInput()->editor(), QStringLiteral("1234"));
    // The fourth digit alone sends nothing: the user confirms.
    AppRootStandIn::settle();
    // Without the settle just before, a count of zero could simply mean that a queued request had
    // not gone out yet.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/login"), 0);
    click(otp->confirmButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/NavBottom")));
    EXPECT_EQ(lastBody("/v2/auth/login"),
              QByteArray(R"({"phoneNumber":"9812345678","code":"1234"})"));
    // The whole list is compared, so an extra, missing or reordered request fails the test.
    QStringList order;
    for (const RecordedRequest &request : m_server.requests())
        order << QString::fromLatin1(request.path);
    EXPECT_EQ(order,
              QStringList({"/v2/auth/otp", "/v2/auth/login", "/v2/me/push-token", "/v2/me"}));
    EXPECT_EQ(m_signIn.calls, QStringList({"identity", "legal", "name"}));
    // The shell is the sole entry left, so going back cannot return to the login or code page.
    EXPECT_EQ(m_signIn.locations(), QStringList({"/NavBottom"}));
    EXPECT_EQ(runTask(secureStorage().getAccessTokenV2()), u"acc");
    // The name comes from the login reply. The later /v2/me reply carries an empty name and must
    // not wipe it.
    EXPECT_EQ(m_signIn.profile.name(), u"Sita");
}

TEST_F(SignInPagesTest, PhoneNumbersAreAcceptedOnlyInTheirNepalForms)
{
    const struct
    {
        // A valid number is ten digits, after an optional +977 or 00977, and Devanagari digits
        // count. Of the refused ones, 9612345678 has the right length but starts with 96,
        // 98123456789 has eleven digits and 981234567 has nine.
        const char *typed;
        bool valid;
    } cases[] = {
        {"9812345678", true},    {"+977 98-1234-5678", true}, {"009779812345678", true},
        {"  9712345678 ", true}, {"९८१२३४५६७८", true},        {"9612345678", false},
        {"98123456789", false},  {"981234567", false},        {"   ", false},
    };
    openLogin();
    LoginPage *page = top<LoginPage>();
    // One page serves all the cases, so the first refused number also proves that the button loses
    // the action it had gained.
    for (const auto &testCase : cases) {
        page->field()->setText(QString::fromUtf8(testCase.typed));
        EXPECT_EQ(page->isFilled(), testCase.valid) << testCase.typed;
        EXPECT_EQ(page->submitButton()->hasAction(), testCase.valid) << testCase.typed;
        EXPECT_EQ(page->field()->isStrong(), testCase.valid) << testCase.typed;
    }
}

TEST_F(SignInPagesTest, EmailAddressesAreCheckedAndSentTrimmedWithTheirCase)
{
    const struct
    {
        const char *typed;
        bool valid;
    } cases[] = {
        {"ram@mail.com", true},
        {"ram.sharma@mail.example.com.np", true},
        {" Ram.Sharma@Mail.COM ", true},
        {"ram@mail", false},
        {"ram@", false},
        {"ram mail.com", false},
        {"", false},
    };
    openLogin(LoginPageArgs{.tokens = {}, .initialChannel = "email", .socialDisplayName = {}});
    LoginPage *page = top<LoginPage>();
    ASSERT_TRUE(page->isEmail());
    EXPECT_EQ(page->heading()->text(), catalogueText("en", "emailLogin"));
    for (const auto &testCase : cases) {
        page->field()->setText(QString::fromUtf8(testCase.typed));
        EXPECT_EQ(page->isFilled(), testCase.valid) << testCase.typed;
    }
    // The loop ended on an empty text, so a valid address has to be set again before submitting.
    page->field()->setText(QStringLiteral(" Ram.Sharma@Mail.COM "));
    click(page->submitButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/OtpPage")));
    EXPECT_EQ(lastBody("/v2/auth/otp"),
              QByteArray(R"({"email":"Ram.Sharma@Mail.COM","locale":"en"})"));
    EXPECT_EQ(top<OtpPage>()->destination(), u"Ram.Sharma@Mail.COM");
}

TEST_F(SignInPagesTest, RateRefusalsBlockUntilTheFieldChangesAndOthersShowTheirText)
{
    const struct
    {
        const char *code;
        bool blocks;
    } cases[] = {
        {"tooManyRequests", true},
        {"phoneVerificationMaxed", true},
        {"phoneNumberNotNepal", false},
    };
    for (const auto &testCase : cases) {
        answerOtpWith(testCase.code);
        openLogin();
        LoginPage *page = top<LoginPage>();
        page->field()->setText(QStringLiteral("9812345678"));
        click(page->submitButton());
        // The request is answered while the event loop runs, so the outcome is read once the
        // button can be used again. This holds for blocking refusals too: the button gets its
        // action back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->submitButton()->hasAction(); }));
        AppRootStandIn::settle();
        EXPECT_EQ(page->isBlocked(), testCase.blocks) << testCase.code;
        EXPECT_EQ(page->blockedBanner()->isVisible(), testCase.blocks) << testCase.code;
        SnackPanel *snack = currentSnackBar(page);
        if (testCase.blocks) {
            EXPECT_EQ(page->blockedBanner()->title(), catalogueText("en", "otpBlockedTitle"));
            EXPECT_EQ(page->blockedBanner()->message(), catalogueText("en", "otpBlockedMessage"));
            type(page->field()->editor(), QStringLiteral("1"));
            EXPECT_FALSE(page->blockedBanner()->isVisible()) << testCase.code;
        } else {
            // Stops the test here when no snack is shown, before the null pointer is used on the
            // next line.
            ASSERT_NE(snack, nullptr);
            EXPECT_EQ(snack->message(), catalogueText("en", "phoneMustBeNepal"));
        }
        EXPECT_EQ(m_signIn.locations().last(), u"/LoginPage");
    }
}

TEST_F(SignInPagesTest, TheBlockedBannerCallsSupportAndASwitchOfChannelClearsIt)
{
    answerOtpWith("tooManyRequests");
    openLogin();
    LoginPage *page = top<LoginPage>();
    page->field()->setText(QStringLiteral("9812345678"));
    click(page->submitButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isBlocked(); }));
    click(page->blockedBanner()->actionButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/SupportPage")));
    m_signIn.root.navigator->pop();
    AppRootStandIn::settle();
    // The support page was pushed over the login page, so popping it uncovers the same page object
    // with its block intact.
    EXPECT_TRUE(page->isBlocked());
    click(page->emailSegment());
    EXPECT_TRUE(page->isEmail());
    EXPECT_FALSE(page->isBlocked());
    EXPECT_EQ(page->field()->text(), u"");
    EXPECT_EQ(page->field()->args().prefix, u"");
    EXPECT_EQ(page->field()->prefixProgress(), 0);
    EXPECT_EQ(page->heading()->graphicsEffect(), nullptr);
}

TEST_F(SignInPagesTest, WithMotionTheChannelsTextsFadeInAndThePrefixShrinksAway)
{
    SignInStandIn moving(MediaSettings{.disableAnimations = false});
    moving.root.open(QStringLiteral("/LoginPage"));
    auto *page = qobject_cast<LoginPage *>(moving.top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->field()->prefixProgress(), 1);
    click(page->emailSegment());
    EXPECT_TRUE(page->isEmail());
    EXPECT_NE(page->heading()->graphicsEffect(), nullptr);
    // Read straight after the click, before the animation can finish: the prefix argument is
    // already empty while the progress is still on its way from 1 to 0.
    EXPECT_GT(page->field()->prefixProgress(), 0);
    EXPECT_EQ(page->field()->args().prefix, u"");
}

TEST_F(SignInPagesTest, ALanguageChangeRelabelsThePageAndKeepsTheTypedNumber)
{
    openLogin();
    LoginPage *page = top<LoginPage>();
    // Five digits are not a valid number, so the text must survive the relabelling even when
    // incomplete.
    type(page->field()->editor(), QStringLiteral("98123"));
    m_signIn.root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(page->heading()->text(), catalogueText("ne", "login"));
    EXPECT_EQ(page->submitButton()->args().label, catalogueText("ne", "verifyPhoneNumber"));
    EXPECT_EQ(page->field()->text(), u"98123");
}

TEST_F(SignInPagesTest, ATapOutsideTheFieldTakesTheFocusAwayAndOnTheCodePageGivesItBack)
{
    openLogin();
    LoginPage *login = top<LoginPage>();
    login->field()->editor()->setFocus();
    ASSERT_TRUE(login->field()->editor()->hasFocus());
    click(login->heading());
    EXPECT_FALSE(login->field()->editor()->hasFocus());

    m_signIn.root.open(QStringLiteral("/OtpPage"),
                       OtpPageArgs{.phoneNumber = "9812345678", .email = {}, .tokens = {}});
    OtpPage *otp = top<OtpPage>();
    // Moves the focus off the code input first; otherwise it might hold the focus already and the
    // last check would prove nothing.
    otp->confirmButton()->setFocus();
    click(otp->sentTo());
    EXPECT_TRUE(otp->codeInput()->editor()->hasFocus());
}

TEST_F(SignInPagesTest, SelectingTheTextAlsoClearsTheBlockedBanner)
{
    answerOtpWith("tooManyRequests");
    openLogin();
    LoginPage *page = top<LoginPage>();
    page->field()->setText(QStringLiteral("9812345678"));
    click(page->submitButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isBlocked(); }));
    // Changes the selection but not the text, so the block must also listen to more than edits.
    page->field()->editor()->selectAll();
    EXPECT_FALSE(page->isBlocked());
    EXPECT_FALSE(page->blockedBanner()->isVisible());
}

TEST_F(SignInPagesTest, TheModeFollowsTheRouteArgument)
{
    const struct
    {
        // Holds either nothing, for the plain login, or a LoginPageArgs. A std::any gives its
        // value back only as the exact type stored.
        std::any extra;
        bool signup;
        bool chip;
        const char *heading;
    } cases[] = {
        {std::any(), false, false, "login"},
        {LoginPageArgs{.tokens = {.apple = {}, .email = {}, .google = "g"},
                       .initialChannel = "phone",
                       .socialDisplayName = {}},
         true, false, "oneMoreStepTitle"},
        {LoginPageArgs{.tokens = {.apple = "a", .email = {}, .google = {}},
                       .initialChannel = "email",
                       .socialDisplayName = QStringLiteral("Hari Rai")},
         true, true, "oneMoreStepTitle"},
    };
    for (const auto &testCase : cases) {
        openLogin(testCase.extra);
        LoginPage *page = top<LoginPage>();
        EXPECT_EQ(page->isSignupMode(), testCase.signup);
        // The third case asks for the email channel but carries a token, and signup still uses the
        // phone. Without tokens the same channel does open the email form, as the address test
        // shows.
        EXPECT_FALSE(page->isEmail());
        EXPECT_EQ(page->phoneSegment() != nullptr, !testCase.signup);
        // The chip depends on the display name, not on signup alone: the second case has a token
        // but no name and shows none.
        EXPECT_EQ(page->signedInChip() != nullptr, testCase.chip);
        EXPECT_EQ(page->heading()->text(), catalogueText("en", testCase.heading));
    }
    EXPECT_EQ(top<LoginPage>()->signedInChip()->text(), u"Signed in as Hari Rai");
}

TEST_F(SignInPagesTest, SignupTokensReachThePhoneLogin)
{
    // The reply has no refresh token, name or phone, and the sign-in must still reach the shell.
    m_server.on("POST", "/v2/auth/login",
                ScriptedResponse::json(200, R"({"user":{"id":"u9"},"accessToken":"a"})"));
    openLogin(LoginPageArgs{.tokens = {.apple = {}, .email = {}, .google = "gtok"},
                            .initialChannel = "phone",
                            .socialDisplayName = {}});
    top<LoginPage>()->field()->setText(QStringLiteral("9812345678"));
    click(top<LoginPage>()->submitButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/OtpPage")));
    top<OtpPage>()->codeInput()->setText(QStringLiteral("4321"));
    click(top<OtpPage>()->confirmButton());
    ASSERT_TRUE(waitForTop(QStringLiteral("/NavBottom")));
    // The Google token travels from the route argument through the code page into the login body.
    // The empty Apple and email tokens leave no keys there.
    EXPECT_EQ(
        lastBody("/v2/auth/login"),
        QByteArray(R"({"phoneNumber":"9812345678","code":"4321","googleSignupToken":"gtok"})"));
}

// A connectivity answer that takes a second of the clock.
class SlowConnectivity final : public ConnectivityCheck
{
public:
    QCoro::Task<bool> isReachable() override
    {
        // Sleeps on the app's clock, so the answer stays pending until the test advances it,
        // however long the test really takes.
        co_await Clock::current().sleep(std::chrono::seconds(1));
        co_return true;
    }
};

TEST_F(SignInPagesTest, ALoaderShowsUntilTheFirstConnectivityAnswer)
{
    SlowConnectivity slow;
    ConnectivityCheck::install(&slow);
    // A shared_ptr runs its deleter even for a null pointer, so this puts the fixture's check back
    // on every exit, including a failed ASSERT. It is declared after slow and so is destroyed
    // first, before the installed pointer could dangle.
    const std::shared_ptr<void> restore(
        nullptr, [this](void *) { ConnectivityCheck::install(&m_connectivity); });
    openLogin();
    LoginPage *page = top<LoginPage>();
    EXPECT_TRUE(page->isWaitingForConnectivity());
    EXPECT_FALSE(page->field()->isVisible());
    m_clock.advance(std::chrono::seconds(1));
    // Advancing the clock only makes the sleep due; the event loop may still have to run before
    // the page has its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isWaitingForConnectivity(); }));
    EXPECT_TRUE(page->field()->isVisible());
    EXPECT_TRUE(page->isOnline());
}

TEST_F(SignInPagesTest, OfflineTheBannerShowsAndNothingIsSent)
{
    // Must come before the page opens, so that its first check already finds the device offline.
    m_connectivity.setOnline(false);
    openLogin();
    LoginPage *page = top<LoginPage>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isOnline(); }));
    EXPECT_TRUE(page->offlineBanner()->isVisible());
    page->field()->setText(QStringLiteral("9812345678"));
    click(page->submitButton());
    AppRootStandIn::settle();
    // Being offline does not disable the button. The click is accepted, yet no request goes out
    // and the page stays.
    EXPECT_TRUE(page->submitButton()->hasAction());
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/otp"), 0);
    EXPECT_EQ(m_signIn.locations().last(), u"/LoginPage");
}

}  // namespace
}  // namespace vorna::test
