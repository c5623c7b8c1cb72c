// Google sign-in on the desktop and the sign-in methods page: the proof key, the loopback
// redirect with a test acting as the browser, and the page's buttons, against the fake
// server.
#include "features/auth/data/loopback_listener.h"
#include "features/auth/data/pkce_pair.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/widgets/dev_quick_login_row.h"
#include "features/auth/presentation/widgets/env_config_sheet.h"
#include "features/auth/presentation/widgets/trouble_signing_in_sheet.h"

#include "flavors.h"

#include "core/config/dot_env.h"
#include "core/frame/vorna_icon_button.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "fake_platform_channel.h"
#include "l10n_test_support.h"
#include "run_task.h"
#include "sign_in_stand_in.h"

#include <vorna/channel_names.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <chrono>
#include <memory>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// The pair is random, so many are drawn to make a character that turns up only now and then show
// itself. A SHA-256 digest is 32 bytes or 256 bits; at 6 bits a character that takes 43 characters
// once the padding is dropped.
TEST(PkcePairTest, TheVerifierIs43UnpaddedCharactersAndTheChallengeItsS256)
{
    const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    for (int attempt = 0; attempt < 200; ++attempt) {
        const PkcePair pair = PkcePair::generate();
        EXPECT_TRUE(alphabet.match(pair.verifier).hasMatch()) << pair.verifier.toStdString();
        EXPECT_FALSE(pair.verifier.contains(u'='));
        // The digest is taken over the characters of the verifier as sent, not over bytes decoded
        // from it.
        const QByteArray digest =
            QCryptographicHash::hash(pair.verifier.toUtf8(), QCryptographicHash::Sha256);
        EXPECT_EQ(pair.challenge,
                  QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding |
                                                      QByteArray::OmitTrailingEquals)));
        EXPECT_TRUE(alphabet.match(pair.challenge).hasMatch());
    }
    // The example pair of RFC 7636.
    EXPECT_EQ(PkcePair::challengeFor(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // Two calls must not return the same verifier: each sign-in attempt needs its own.
    EXPECT_NE(PkcePair::generate().verifier, PkcePair::generate().verifier);
}

// The system browser: it records each address it is asked to open and, asked to, follows
// Google's redirect to the loopback address with the query the test gives.
class FakeBrowser final
{
public:
    // The handler looks at opens on every call, so a test can make the browser refuse later on.
    // The address is recorded in either case.
    FakeBrowser()
    {
        m_links.on(QStringLiteral("launch"), [this](const ordered_json &arguments) {
            opened << QUrl(QString::fromStdString(arguments["url"].get<std::string>()));
            return ordered_json(opens);
        });
    }

    // The latest address opened. There has to be one, so call this only after a tap has reached
    // the browser.
    QUrlQuery request() const { return QUrlQuery(opened.last()); }
    // Decoded in full, so the redirect address, which travels percent-encoded inside the query,
    // comes back ready for use.
    QString parameter(const char *name) const
    {
        return request().queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    }
    // Calls the redirect address with query; the page the listener answers with.
    QByteArray redirect(const QString &query)
    {
        // The redirect address ends at its port, so the path and the question mark are added here.
        // The query is taken as written: a test encodes special characters itself.
        QNetworkRequest request(QUrl(parameter("redirect_uri") + u"/?" + query));
        std::unique_ptr<QNetworkReply> reply(m_network.get(request));
        // Waits while events keep running. The listener lives in this same process, so a blocking
        // wait would keep it from ever answering.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }));
        contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        return reply->readAll();
    }

    QList<QUrl> opened;
    // What the platform reports for a launch: false plays a system on which no browser opens.
    bool opens = true;
    QString contentType;

private:
    FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
    QNetworkAccessManager m_network;
};

// Opens the sign-in methods page with Google configured and a browser the test controls. The page
// comes from m_signIn, the browser's side from m_browser; a test taps, then plays the redirect
// with the state that the page sent.
class DesktopOAuthTest : public AppFixture
{
protected:
    DesktopOAuthTest()
    {
        // Loaded before the page opens, so that the page starts with the fake server as its host
        // and with the client id and address for Google.
        DotEnv::loadFromText(
            "VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() +
            "/\nGOOGLE_OAUTH_CLIENT_ID=123456789012-abc.apps.example\n"
            "GOOGLE_OAUTH_AUTHORIZE_URL=https://accounts.example/o/oauth2/v2/auth\n");
        // A completed sign-in leads to more requests than the exchange itself; these two have an
        // answer ready.
        m_server.on("POST", "/v2/me/push-token", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/me", ScriptedResponse::json(200, R"({"id":"g1"})"));
        m_signIn.root.open(QStringLiteral("/AuthMethodsPage"));
        m_page = qobject_cast<AuthMethodsPage *>(m_signIn.top());
    }

    // Returns once the browser has been asked to open an address. One left over from an earlier
    // tap satisfies the wait at once, so a test that needs the new address clears opened first.
    void tapGoogle()
    {
        QTest::mouseClick(m_page->googleButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_browser.opened.isEmpty(); }));
    }
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_signIn.top());
        return snack ? snack->message() : QString();
    }

    SignInStandIn m_signIn;
    // Null if the methods page did not open. Belongs to the navigator, so after a new page has
    // been opened it has to be fetched again.
    AuthMethodsPage *m_page = nullptr;
    FakeBrowser m_browser;
};

TEST_F(DesktopOAuthTest, TheBrowsersRedirectSignsInWithTheSameRedirectAddress)
{
    m_server.on("POST", "/v2/auth/google",
                ScriptedResponse::json(200, R"({"user":{"id":"g1","name":"Gita"},
                    "accessToken":"ga","refreshToken":"gr"})"));
    ASSERT_NE(m_page, nullptr);
    tapGoogle();
    // The button stays busy from the tap until the redirect, a failure or the time limit ends the
    // attempt.
    EXPECT_TRUE(m_page->googleBusy());
    const QUrl asked = m_browser.opened.last();
    EXPECT_EQ(asked.host(), u"accounts.example");
    EXPECT_EQ(asked.path(), u"/o/oauth2/v2/auth");
    QStringList names;
    for (const auto &[name, value] : m_browser.request().queryItems())
        names << name;
    // The complete list in order, so an extra parameter fails as well. The verifier is not among
    // them: the browser sees only the challenge made from it.
    EXPECT_EQ(names, QStringList({"client_id", "redirect_uri", "response_type", "scope",
                                  "code_challenge", "code_challenge_method", "state"}));
    EXPECT_EQ(m_browser.parameter("client_id"), u"123456789012-abc.apps.example");
    // The port is left open because it may differ from one attempt to the next; the host must be
    // the numeric loopback address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[0-9]+$"))
                    .match(m_browser.parameter("redirect_uri"))
                    .hasMatch());
    EXPECT_EQ(m_browser.parameter("scope"), u"openid email profile");
    EXPECT_EQ(m_browser.parameter("code_challenge_method"), u"S256");
    EXPECT_EQ(m_browser.parameter("code_challenge").size(), 43);

    // The code contains an encoded slash, %2F, which the body sent to the server must carry
    // decoded as a plain slash.
    const QByteArray page =
        m_browser.redirect(u"code=4%2F0Ab-xyz&state=" + m_browser.parameter("state"));
    // The browser's page is the same for a success and for a failure, as the failing redirects
    // below confirm.
    EXPECT_EQ(page, LoopbackListener::answerBody());
    EXPECT_EQ(m_browser.contentType, u"text/html; charset=utf-8");
    // The main page is the only location left, so going back cannot return to the sign-in pages.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations() == QStringList{"/NavBottom"}; }));
    // The exchange is the first request the server gets; whatever a completed sign-in asks for
    // comes after it.
    const ordered_json body = ordered_json::parse(m_server.requests()[0].body.toStdString());
    EXPECT_EQ(m_server.requests()[0].path, QByteArray("/v2/auth/google"));
    EXPECT_EQ(body["code"], "4/0Ab-xyz");
    // The address sent with the code must equal the one given to the browser, port included, as
    // OAuth demands for the exchange.
    EXPECT_EQ(QString::fromStdString(body["redirectUri"]), m_browser.parameter("redirect_uri"));
    // Hashing the verifier in the body must give the challenge the browser carried earlier, which
    // proves that both come from one pair.
    EXPECT_EQ(PkcePair::challengeFor(QString::fromStdString(body["codeVerifier"])),
              m_browser.parameter("code_challenge"));
}

TEST_F(DesktopOAuthTest, ARedirectThatFailsShowsTheGenericErrorAndSendsNothing)
{
    // In turn: a wrong state, no state, a refusal by the user with the right state, and the right
    // state without a code. Each ends the attempt before anything goes to the server.
    const struct
    {
        const char *query;  // %1: the state sent
    } cases[] = {
        {"code=stolen&state=not-the-one"},
        {"code=stolen"},
        {"error=access_denied&state=%1"},
        {"state=%1"},
    };
    for (const auto &testCase : cases) {
        // Without this tapGoogle() would return on the previous row's address, and its state would
        // be put into the redirect.
        m_browser.opened.clear();
        tapGoogle();
        const QByteArray page = m_browser.redirect(
            QString::fromLatin1(testCase.query).replace(u"%1"_s, m_browser.parameter("state")));
        EXPECT_EQ(page, LoopbackListener::answerBody()) << testCase.query;
        // Each failure must free the button again; the next row depends on being able to tap it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->googleBusy(); })) << testCase.query;
        EXPECT_EQ(snackText(), catalogueText("en", "somethingWentWrong")) << testCase.query;
    }
    // Counted over all rows: not one of the codes was passed on.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/google"), 0);
}

TEST_F(DesktopOAuthTest, ASecondTapWhileWaitingStartsNothingAndTheLimitEndsTheWait)
{
    tapGoogle();
    // Tries the mouse and the accessible press, two ways to the same action, while the first
    // attempt is still waiting.
    QTest::mouseClick(m_page->googleButton(), Qt::LeftButton);
    m_page->googleButton()->accessiblePress();
    AppRootStandIn::settle();
    EXPECT_EQ(m_browser.opened.size(), 1);
    // The clock is the fixture's, so no real time passes. At 299 seconds the attempt still waits;
    // one more makes 300 and ends it.
    m_clock.advance(299s);
    AppRootStandIn::settle();
    EXPECT_TRUE(m_page->googleBusy());
    m_clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->googleBusy(); }));
    // Running out of time ends quietly, unlike a failed redirect, which shows an error.
    EXPECT_EQ(snackText(), u"");
    // The listener is closed: the browser's late redirect reaches nobody.
    const QString redirect = m_browser.parameter("redirect_uri");
    // Goes through a network manager of its own because FakeBrowser::redirect() reads a page from
    // the reply, and here no connection should come about.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> late(network.get(QNetworkRequest(QUrl(redirect + u"/?code=x"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->isFinished(); }));
    EXPECT_NE(late->error(), QNetworkReply::NoError);
}

TEST_F(DesktopOAuthTest, AGoogleIdentityWithoutAPhoneAsksForOne)
{
    // An answer without tokens: Google's identity is accepted but has no phone yet. The name
    // consists of spaces and counts as missing, so the chip further down shows the email.
    m_server.on("POST", "/v2/auth/google",
                ScriptedResponse::json(200, R"({"needsPhone":true,"googleSignupToken":"gs",
                    "email":"gita@mail.com","fullName":"  "})"));
    tapGoogle();
    m_browser.redirect(u"code=c&state=" + m_browser.parameter("state"));
    // The login page is laid over the methods page and the stack is kept, whereas a completed
    // sign-in replaces it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations().last() == u"/LoginPage"; }));
    auto *login = qobject_cast<LoginPage *>(m_signIn.top());
    ASSERT_NE(login, nullptr);
    // Opened for signing up, in contrast to the login page that the email and phone buttons open.
    EXPECT_TRUE(login->isSignupMode());
    EXPECT_EQ(login->signedInChip()->text(), u"Signed in as gita@mail.com");
    EXPECT_EQ(m_signIn.locations(), QStringList({"/ProbePage", "/AuthMethodsPage", "/LoginPage"}));
}

TEST_F(DesktopOAuthTest, AServerRefusalShowsItsTextAndABrowserThatDoesNotOpenTheGenericOne)
{
    // The page translates the error's code through its catalogue; the server's own message, "bad",
    // is not shown.
    m_server.on(
        "POST", "/v2/auth/google",
        ScriptedResponse::json(401, R"({"error":{"code":"googleTokenInvalid","message":"bad"}})"));
    tapGoogle();
    m_browser.redirect(u"code=c&state=" + m_browser.parameter("state"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->googleBusy(); }));
    EXPECT_EQ(snackText(), catalogueText("en", "googleTokenInvalidMsg"));

    // The platform now reports that nothing opened. No redirect can follow, so the attempt has to
    // end without waiting for the time limit.
    m_browser.opens = false;
    tapGoogle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->googleBusy(); }));
    EXPECT_EQ(snackText(), catalogueText("en", "somethingWentWrong"));
}

TEST_F(DesktopOAuthTest, AppleIsComingSoonAndTheOtherButtonsOpenTheLoginPage)
{
    QTest::mouseClick(m_page->appleButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(snackText(), catalogueText("en", "comingSoon"));
    // The Apple button only shows its notice and leaves the browser alone.
    EXPECT_TRUE(m_browser.opened.isEmpty());
    // The buttons stay valid through the loop because the methods page remains under the login
    // page and popping returns to it.
    const struct
    {
        CusButton *button;
        bool email;
    } cases[] = {{m_page->emailButton(), true}, {m_page->phoneButton(), false}};
    for (const auto &testCase : cases) {
        QTest::mouseClick(testCase.button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations().last() == u"/LoginPage"; }));
        auto *login = qobject_cast<LoginPage *>(m_signIn.top());
        // Email and phone lead to the same page and differ only in the mode it opens in.
        EXPECT_EQ(login->isEmail(), testCase.email);
        EXPECT_FALSE(login->isSignupMode());
        m_signIn.root.navigator->pop();
        AppRootStandIn::settle();
    }
}

TEST_F(DesktopOAuthTest, TheQuickLoginRowIsTheDevelopmentFlavoursAlone)
{
    // The page opened by the fixture was built under the default flavour and has no row.
    EXPECT_EQ(m_page->quickLoginRow(), nullptr);
    // One name and number for each chip, separated by a semicolon, and one code shared by them
    // all.
    DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() +
                         "/\nVORNA_DEV_QUICK_LOGIN=Admin=9800000001;Dealer=9800000002\n"
                         "VORNA_DEV_QUICK_LOGIN_CODE=1111\n");
    // The flavour is switched only while the page is being built, which is when the row is
    // decided. It goes back before the sign-in, and the only host in this environment text is the
    // production one, the fake server.
    F::currentFlavor = Flavor::vornaDev;
    m_signIn.root.navigator->go(QStringLiteral("/AuthMethodsPage"));
    F::currentFlavor = Flavor::vornaProd;
    // This is a new page, so it is taken from the top; m_page still refers to the one built
    // without the row.
    auto *page = qobject_cast<AuthMethodsPage *>(m_signIn.top());
    ASSERT_NE(page->quickLoginRow(), nullptr);
    const std::vector<CusButton *> chips = page->quickLoginRow()->chips();
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[1]->args().label, u"Dealer");
    m_server.on("POST", "/v2/auth/otp", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/auth/login",
                ScriptedResponse::json(200, R"({"user":{"id":"d2"},"accessToken":"a"})"));
    QTest::mouseClick(chips[1], Qt::LeftButton);
    // The tapped chip turns busy at once and the other loses its action, so two accounts cannot be
    // signed in at the same time.
    EXPECT_TRUE(chips[1]->args().busy);
    EXPECT_FALSE(chips[0]->hasAction());
    QTest::mouseClick(chips[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_signIn.locations() == QStringList{"/NavBottom"}; }));
    QList<QByteArray> bodies;
    // Keeps only the sign-in requests, since others may follow a completed sign-in.
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.path.startsWith("/v2/auth/"))
            bodies << request.body;
    }
    // First the code is asked for, then sent back with the same number. The first chip's number
    // appears nowhere, so the click on it had no effect.
    EXPECT_EQ(bodies, QList<QByteArray>({R"({"phoneNumber":"9800000002"})",
                                         R"({"phoneNumber":"9800000002","code":"1111"})"}));
}

TEST(AuthMethodsLayoutTest, TheArrangementAndScaleFollowTheWindow)
{
    // Stacked windows scale by their width over 390, kept between 1.0 and 1.6: 600 gives about
    // 1.54, 360 would give 0.92 and is raised to 1.0, and 900 would give 2.31 and is cut to 1.6.
    // The wide, low window puts the parts side by side and has a scale of 1.2.
    const struct
    {
        QSize window;
        bool sideBySide;
        qreal scale;
    } cases[] = {
        {{1280, 720}, true, 1.2},
        {{600, 900}, false, 600 / 390.0},
        {{360, 640}, false, 1.0},
        {{900, 1000}, false, 900 / 390.0 > 1.6 ? 1.6 : 900 / 390.0},
    };
    for (const auto &testCase : cases) {
        const bool sideBySide = AuthMethodsPage::sideBySideFor(testCase.window);
        EXPECT_EQ(sideBySide, testCase.sideBySide);
        EXPECT_DOUBLE_EQ(AuthMethodsPage::scaleFor(testCase.window, sideBySide), testCase.scale);
    }
}

TEST_F(DesktopOAuthTest, TheHelpSheetOffersThePlatformsContactOrTheFallback)
{
    // The support number in the environment is the fallback, used when the platform names no
    // contact.
    DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() +
                         "/\nVORNA_SUPPORT_PHONE=+977 980-111 2222\n");
    // Takes the support part as raw JSON, so a row can leave fields out or leave them empty.
    const auto config = [](const char *support) {
        return ScriptedResponse::json(
            200, QByteArray(R"({"appVersion":{},"socialLinks":{},"survey":{},"support":)") +
                     support + "}");
    };
    // An email alone counts as a contact: no fallback steps in, and both buttons stay without an
    // action. When every field is blank, or the request fails, the number from the environment
    // serves for calls and WhatsApp alike.
    const struct
    {
        ScriptedResponse answer;
        bool call;
        bool whatsApp;
        const char *phone;
    } cases[] = {
        {config(R"({"email":"help@vorna.example"})"), false, false, ""},
        {config(R"({"phone":"","whatsapp":"","email":""})"), true, true, "+977 980-111 2222"},
        {config(R"({"phone":"01-555","whatsapp":"+977 98-0000 1111"})"), true, true, "01-555"},
        {ScriptedResponse::json(500, "{}"), true, true, "+977 980-111 2222"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.phone);
        // All rows ask for the same address, so a cached answer would hide the row's own.
        ApiServiceV2::clearMemoryCache();
        m_server.on("GET", "/v2/platform-config/public", testCase.answer);
        QTest::mouseClick(m_page->helpLink(), Qt::LeftButton);
        TroubleSigningInSheet *sheet = nullptr;
        // The sheet appears before its contact is known, so the wait covers both; checking the
        // buttons earlier would test an unfinished sheet.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            sheet = m_signIn.root.window.findChild<TroubleSigningInSheet *>();
            return sheet && sheet->contact().has_value();
        }));
        EXPECT_EQ(sheet->contact()->phone, QString::fromUtf8(testCase.phone));
        EXPECT_EQ(sheet->callButton()->hasAction(), testCase.call);
        EXPECT_EQ(sheet->whatsAppButton()->hasAction(), testCase.whatsApp);
        if (testCase.whatsApp) {
            m_browser.opened.clear();
            QTest::mouseClick(sheet->whatsAppButton(), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_browser.opened.isEmpty(); }));
            // The link takes digits only: the plus sign, spaces and dashes of the configured
            // number must be gone.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://wa\\.me/[0-9]+$"))
                            .match(m_browser.opened.last().toString())
                            .hasMatch());
        }
        // Deleted directly so that findChild() in the next row finds that row's sheet and not this
        // one.
        delete sheet;
        AppRootStandIn::settle();
    }
}

// The development flavour's sign-in page: its environment file names the fake server as the
// development host and a production host that is never reached.
class EnvConfigSheetTest : public AppFixture
{
protected:
    static constexpr const char *kProdHost = "https://prod.vorna.example/app";

    // Set before openPage(), because the page decides as it is built whether it has the quick
    // login row, and the chip for the sheet sits in that row.
    EnvConfigSheetTest() { F::currentFlavor = Flavor::vornaDev; }

    // Without the production host its line is missing from the environment text altogether, rather
    // than present with an empty value.
    void openPage(bool withProd = true)
    {
        DotEnv::loadFromText((withProd ? QByteArray("VORNA_PROD_URL=") + kProdHost + "\n"
                                       : QByteArray()) +
                             "VORNA_DEV_URL=" + devHost().toUtf8() +
                             "\nVORNA_DEV_QUICK_LOGIN=Admin=9800000001\n");
        m_signIn.root.open(QStringLiteral("/AuthMethodsPage"));
        m_page = qobject_cast<AuthMethodsPage *>(m_signIn.top());
    }
    // Ends in a slash, the form in which the sheet displays the host and the Dev chip fills it in.
    QString devHost() const { return m_server.baseUrl().toString() + u'/'; }

    // Null when no sheet opened. The search takes the first sheet it finds, so an earlier one must
    // be gone; apply() waits for that.
    EnvConfigSheet *openSheet()
    {
        QTest::mouseClick(m_page->quickLoginRow()->envConfigChip(), Qt::LeftButton);
        AppRootStandIn::settle();
        return m_signIn.root.window.findChild<EnvConfigSheet *>();
    }
    static QLineEdit *editor(EnvConfigSheet *sheet)
    {
        return sheet->hostField()->findChild<QLineEdit *>();
    }
    // Clears the field and types key by key, so the sheet sees the same edits a user would cause.
    static void type(EnvConfigSheet *sheet, const QString &text)
    {
        editor(sheet)->clear();
        QTest::keyClicks(editor(sheet), text);
    }
    // The chips selected, in the order Prod, Dev, IP.
    static std::vector<bool> selected(EnvConfigSheet *sheet)
    {
        return {sheet->prodChip()->value(), sheet->devChip()->value(), sheet->ipChip()->value()};
    }
    void apply(EnvConfigSheet *sheet)
    {
        // The guarded pointer turns null when the sheet is destroyed. The plain pointer held by
        // the caller is invalid after this call.
        const QPointer<EnvConfigSheet> open(sheet);
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }));
    }
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_signIn.top());
        return snack ? snack->message() : QString();
    }

    SignInStandIn m_signIn;
    AuthMethodsPage *m_page = nullptr;
};

TEST_F(EnvConfigSheetTest, TheSheetShowsTheHostAndItsChipsFollowTheField)
{
    openPage();
    EnvConfigSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->hostText()->text(), devHost());
    EXPECT_TRUE(sheet->versionText()->text().startsWith(u"Version "));
    // Nothing is stored yet, so the field is empty although a host is in use, and an empty field
    // selects no chip.
    EXPECT_EQ(sheet->hostField()->text(), QString());
    EXPECT_EQ(selected(sheet), std::vector<bool>({false, false, false}));
    // The steps run in order on one sheet, each starting from the text the previous one left. A
    // chip is selected by what the field holds: the production host, the development host, or a
    // local address such as the developer preset. Surrounding spaces are ignored for that
    // comparison but stay in the field.
    const struct
    {
        const char *name;
        std::function<void()> act;
        QString field;
        std::vector<bool> chips;
    } steps[] = {
        {"Prod fills the production host", [&] { QTest::mouseClick(sheet->prodChip(), Qt::LeftButton); },
         QString::fromLatin1(kProdHost), {true, false, false}},
        {"Dev fills the development host", [&] { QTest::mouseClick(sheet->devChip(), Qt::LeftButton); },
         m_server.baseUrl().toString() + u'/', {false, true, false}},
        {"an edit redraws the chips", [&] { type(sheet, QStringLiteral("10.0.0.7")); },
         QStringLiteral("10.0.0.7"), {false, false, true}},
        {"the development host typed with spaces is Dev", [&] { type(sheet, u' ' + devHost() + u' '); },
         u' ' + devHost() + u' ', {false, true, false}},
        {"IP fills the developer preset", [&] { QTest::mouseClick(sheet->ipChip(), Qt::LeftButton); },
         F::localDevUrl(), {false, false, true}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(sheet->hostField()->text(), step.field);
        // The cursor stands at the end whether the text was typed or filled in by a chip, so
        // typing can simply go on.
        EXPECT_EQ(editor(sheet)->cursorPosition(), step.field.size());
        EXPECT_EQ(selected(sheet), step.chips);
    }
    // The last step clicked a chip, yet the keyboard focus is on the field.
    EXPECT_TRUE(editor(sheet)->hasFocus());
    // A clipboard holding only spaces must not wipe out the host already entered.
    QGuiApplication::clipboard()->setText(QStringLiteral("   "));
    QTest::mouseClick(sheet->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->hostField()->text(), F::localDevUrl());
    // Pasted text is trimmed, line break included, unlike typed text, which keeps its spaces.
    QGuiApplication::clipboard()->setText(QStringLiteral("  192.168.1.50:9000 \n"));
    QTest::mouseClick(sheet->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->hostField()->text(), u"192.168.1.50:9000");
    EXPECT_EQ(sheet->pasteButton()->toolTip(), u"Paste");
}

// Apply stores the typed host and drops the shared client: the next request goes to the
// typed host, normalised, though a request before it had built the client on the old one.
TEST_F(EnvConfigSheetTest, ApplyStoresTheTypedHostAndTheNextRequestGoesThere)
{
    // A second server on a port of its own. The two give different lists, [1] and [2], so a result
    // tells which one answered.
    FakePlatformServer typed;
    typed.on("GET", "/app/v2/brands", ScriptedResponse::json(200, "[2]"));
    m_server.on("GET", "/v2/brands", ScriptedResponse::json(200, "[1]"));
    openPage();
    // This builds the shared client on the development host, the state Apply has to undo.
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"), true)), ordered_json::parse("[1]"));
    EnvConfigSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Host and port without a scheme, so the sheet's normalising has something to add.
    const QString address = typed.baseUrl().authority();
    type(sheet, u"  " + address);
    apply(sheet);
    EXPECT_EQ(m_storage.getEnvConfigMode(), u"custom");
    // Stored without the leading spaces but otherwise as typed; the scheme and path appear only in
    // the base address made from it.
    EXPECT_EQ(m_storage.getEnvConfigCustomUrl(), address);
    EXPECT_EQ(F::baseUrlV2(), u"http://" + address + u"/app/v2/");
    EXPECT_EQ(snackText(), u"Saved — new requests will use this host.");
    // The path is the same as before, so an old client or a remembered answer would both give [1]
    // here.
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"), true)), ordered_json::parse("[2]"));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/brands"), 1);

    // An empty field goes back to the environment file and keeps the typed host stored.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->hostText()->text(), u"http://" + address + u"/app/");
    // The field opens with the stored host as it was typed, while the text above shows the
    // normalised one.
    EXPECT_EQ(sheet->hostField()->text(), address);
    // Spaces alone count as an empty field.
    type(sheet, QStringLiteral("   "));
    apply(sheet);
    EXPECT_EQ(m_storage.getEnvConfigMode(), u"default");
    EXPECT_EQ(m_storage.getEnvConfigCustomUrl(), address);
    EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"), true)), ordered_json::parse("[1]"));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->hostText()->text(), devHost());
    // The typed host is offered again although it is not in use, so a user can return to it
    // without typing.
    EXPECT_EQ(sheet->hostField()->text(), address);
}

TEST_F(EnvConfigSheetTest, WithoutAProductionHostTheProdChipCannotBeChosen)
{
    openPage(false);
    EnvConfigSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Gives the field a text that a click on the disabled chip would overwrite if it still worked.
    type(sheet, QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(sheet->prodChip()->isEnabled());
    EXPECT_TRUE(sheet->devChip()->isEnabled());
    QTest::mouseClick(sheet->prodChip(), Qt::LeftButton);
    EXPECT_EQ(sheet->hostField()->text(), u"10.0.0.7");
    // The typed address remains the selected choice.
    EXPECT_EQ(selected(sheet), std::vector<bool>({false, false, true}));
}

}  // namespace
}  // namespace vorna::test
