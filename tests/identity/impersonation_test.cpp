// An administrator signed in as another user, against the fake server: the stored state of
// the session, the switch in both directions, the banner and the session-expired listener
// around a stand-in root.
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_session_switch.h"

#include "core/auth/impersonation.h"
#include "core/bloc/owner.h"
#include "core/auth/impersonation_banner.h"
#include "core/bloc/provider.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/json_read.h"
#include "core/session/session_expired_listener.h"
#include "core/session/session_expired_notifier.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/theme/vorna_theme_builder.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_widget.h"
#include "l10n/localizations_scope.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QTest>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

// Drives an administrator's sign-in as another user from start to end against a fake server and
// the fixture's clock. A start asks the server for the user's tokens, sets the administrator's
// aside and reloads the identity; an end signs the user out and puts the stashed tokens back. The
// three tests at the top need no session, while the others share ImpersonationTest, whose
// constructor signs the administrator in and scripts the usual answers. Tests that use m_banner,
// m_navigator or m_listener call mountRoot first; the rest pass m_switch straight to
// Impersonation. Notifier and navigator are global, so the fixture resets them around each test.
constexpr const char *kImpersonatePath = "/v2/admin/impersonate";
constexpr const char *kLogoutPath = "/v2/auth/logout";
constexpr const char *kMePath = "/v2/me";

TEST(ImpersonationInfoTest, ReadsOnlyAMapWithAReadableEnd)
{
    // The end decides whether a map is read at all: it has to be a text that parses as a date, so
    // a number is refused just like "soon". The label is the name, or the phone when the name is
    // empty or absent, and a numeric phone is taken as text, so 98 gives "98".
    const struct
    {
        const char *json;
        bool read;
        const char *label;
    } cases[] = {
        {R"({"name": "Sita", "phone": "98", "endsAt": "2026-01-01T01:00:00.000Z"})", true, "Sita"},
        {R"({"name": "", "phone": "9800000001", "endsAt": "2026-01-01T01:00:00+05:45"})", true,
         "9800000001"},
        {R"({"phone": 98, "endsAt": "2026-01-01T01:00:00Z"})", true, "98"},
        {R"({"name": "Sita", "phone": "98"})", false, ""},
        {R"({"name": "Sita", "endsAt": "soon"})", false, ""},
        {R"({"name": "Sita", "endsAt": 1767229200})", false, ""},
        {"null", false, ""},
        {R"(["Sita"])", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto info = ImpersonationInfo::fromMap(ordered_json::parse(c.json));
        ASSERT_EQ(info.has_value(), c.read);
        // A refused map has no label to compare and nothing to write back.
        if (!info)
            continue;
        EXPECT_EQ(info->label(), QString::fromLatin1(c.label));
        // What is stored reads back the same.
        EXPECT_EQ(ImpersonationInfo::fromMap(info->toMap()), info);
    }
}

TEST(SignInAsCandidateTest, ReadsTheTrueFlagOnlyAndSkipsMembershipsThatAreNotMaps)
{
    // The id is a number and the flag a text on purpose: 7 becomes "7", while "true" does not
    // count as true. The phone is absent and reads as empty.
    const SignInAsCandidate candidate = SignInAsCandidate::fromMap(ordered_json::parse(R"({
        "id": 7, "name": "Ram", "isAdmin": "true",
        "memberships": ["owner", {"role": "delivery", "dealerName": "Gas Ghar"}, {}]})"));
    EXPECT_EQ(candidate.id, u"7");
    EXPECT_EQ(candidate.phone, u"");
    EXPECT_FALSE(candidate.isAdmin);
    // Three entries leave two: the text "owner" is dropped, and the empty map stays as a
    // membership with its default values.
    const std::vector<SignInAsCandidate::Membership> memberships = {
        {.dealerName = "Gas Ghar", .role = "delivery"}, {}};
    EXPECT_EQ(candidate.memberships, memberships);
    EXPECT_TRUE(SignInAsCandidate::fromMap(ordered_json::parse(R"({"isAdmin": true})")).isAdmin);
}

// The strip's white text on the solid danger colour reads in all 32 themes.
TEST(ImpersonationStripTest, WhiteTextReadsOnTheDangerColourOfEveryTheme)
{
    for (const VornaPaletteSeed &seed : vornaPalettes()) {
        // Each palette is checked in four variants, light and dark by normal and high contrast,
        // and the failure message names the one that broke.
        for (const bool dark : {false, true}) {
            for (const bool highContrast : {false, true}) {
                const VornaTheme &theme = vornaThemeFor(seed.key, highContrast, dark);
                // 4.5 to 1 is the least contrast WCAG level AA accepts for text of normal size.
                EXPECT_GE(contrastRatio(VornaColors::white, theme.dangerSolid), 4.5)
                    << seed.key.toStdString() << (dark ? " dark" : " light")
                    << (highContrast ? " high contrast" : "");
            }
        }
    }
}

// Owns the two sessions' tokens and a small widget root with the profile behind it. The root stays
// empty until mountRoot is called, so the tests of tokens and storage alone run without a
// navigator or a listener.
class ImpersonationTest : public AppFixture
{
protected:
    // m_clock belongs to the base class and is therefore ready when the tokens are made; both
    // expire one hour after its current time. Their subjects differ, so the two tokens differ, and
    // comparing the stored access token tells whose session is active.
    ImpersonationTest()
        : m_admin(jwt({{"sub", "admin"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}))
        , m_user(jwt({{"sub", "u9"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}))
        , m_profile(ProfileRepository(), &m_connectivity, nullptr, &m_stateStore)
        , m_switch(m_profile)
    {
        // The notifier outlives a single test, and a value left in it would make this one begin as
        // an impersonation.
        impersonationNotifier().setValue(std::nullopt);
        // The strip and button texts are compared in English, whatever the locale of the machine.
        applyLocale(&m_root, QLocale(QStringLiteral("en")));
        // Blank pages are enough, since the tests compare locations and not what a page shows.
        for (const char *path : {"/", "/HomePage", "/SessionExpiredPage"})
            m_routes.add(QString::fromLatin1(path),
                         [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        // Signed in before any test body runs, so that a start finds a session to set aside.
        signIn(m_admin, QStringLiteral("admin-refresh"));
        m_server.on("POST", kImpersonatePath, startAnswer(R"("endsAt": "2026-01-01T00:30:00Z",)"));
        // The account is the user's by default. A test that checks the identity after an end has
        // to script the administrator's answer first.
        m_server.on("GET", kMePath,
                    ScriptedResponse::json(
                        200, R"({"user": {"id": "u9", "name": "Sita", "phone": "9800000001"}})"));
        m_server.on("POST", kLogoutPath, ScriptedResponse::json(200, "{}"));
    }
    // An end begun from the banner may still be running, so the wait comes before the delete;
    // without mountRoot m_banner is null and the wait is over at once. The banner is a child of
    // m_root, which is destroyed after m_switch and m_profile, as members go in reverse order.
    // Deleting it here removes it while both still exist.
    ~ImpersonationTest() override
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_banner || !m_banner->busy(); }));
        delete m_banner;
        appNavigator().attach(nullptr);
        impersonationNotifier().setValue(std::nullopt);
    }

    // The argument is spliced in between two members, so it is either empty or one whole member
    // with its trailing comma, as in "endsAt": "2026-01-01T00:30:00Z", with nothing after the
    // comma.
    ScriptedResponse startAnswer(const QByteArray &endsAt) const
    {
        return ScriptedResponse::json(200, R"({"user": {"name": "Sita", "phone": "9800000001"},)" +
                                               endsAt + R"("accessToken": ")" + m_user.toUtf8() +
                                               R"(", "refreshToken": "user-refresh"})");
    }
    // The root as the app mounts it: banner, listener, navigator, with the identity holder
    // and its switch in the scope.
    void mountRoot()
    {
        // The scope is filled before the widgets are built, so the profile and the switch are
        // there from the moment the banner and listener exist.
        ProviderScope &scope = ProviderScope::of(&m_root);
        scope.provide(&m_profile);
        // The type is spelled out to register the switch as the interface; left to deduction it
        // would be the concrete ProfileSessionSwitch.
        scope.provide<ImpersonationIdentity>(&m_switch);
        m_navigator = new VornaNavigator(m_routes);
        m_listener = new SessionExpiredListener(m_navigator);
        m_banner = new ImpersonationBanner(m_listener, &m_root);
        appNavigator().attach(m_navigator);
        // Starting away from "/" makes the restart of the entry flow visible: after a switch the
        // locations hold "/" alone.
        m_navigator->go(QStringLiteral("/HomePage"));
        m_root.resize(400, 700);
        m_banner->resize(400, 700);
        m_root.show();
    }
    // Returns with the switch settled: runTask finishes the coroutine, and the events it left
    // queued are handled before the caller looks at the banner or the navigator.
    void startAsSita()
    {
        runTask(Impersonation::start(&m_switch, QStringLiteral("u9")));
        QCoreApplication::processEvents();  // the frame after the switch
    }
    QString accessToken() { return runTask(secureStorage().getAccessTokenV2()); }
    QString refreshToken() { return runTask(secureStorage().getRefreshTokenV2()); }
    // Searches from the newest request back, so a repeated call yields its latest body. Only the
    // path is compared, not the method, and a path that was never requested gives an empty body.
    QByteArray lastBody(const char *path) const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            if (it->path == path)
                return it->body;
        }
        return {};
    }

    QString m_admin;
    QString m_user;
    RouteTable m_routes;
    QWidget m_root;
    // Declared before m_switch, which is built from it; the order of declaration is the order of
    // construction.
    ProfileCubit m_profile;
    ProfileSessionSwitch m_switch;
    VornaNavigator *m_navigator = nullptr;
    // Guarded pointers turn null when the widget is destroyed, which the destructor's wait checks
    // before it asks the banner anything.
    QPointer<SessionExpiredListener> m_listener;
    QPointer<ImpersonationBanner> m_banner;
};

TEST_F(ImpersonationTest, SearchReadsTheItemsOfTheAnswer)
{
    // Absent and null items both mean nothing found. Items of another kind, an element that is not
    // a map, or an answer that is a list is refused as a whole.
    const struct
    {
        const char *answer;
        int found;  // -1: the answer is refused
    } cases[] = {
        {R"({"items": [{"id": "u9", "name": "Sita"}, {"id": "u8"}]})", 2},
        {R"({})", 0},
        {R"({"items": null})", 0},
        {R"({"items": {"id": "u9"}})", -1},
        {R"({"items": ["u9"]})", -1},
        {R"([])", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round sends the same query, so without this the previous case's cached answer could
        // be read in place of the new one.
        ApiServiceV2::clearMemoryCache();
        m_server.on("GET", "/v2/admin/users/search", ScriptedResponse::json(200, c.answer));
        if (c.found < 0) {
            EXPECT_THROW(runTask(Impersonation::search(QStringLiteral("Sita rai"))),
                         ModelFormatError);
            continue;
        }
        EXPECT_EQ(int(runTask(Impersonation::search(QStringLiteral("Sita rai"))).size()), c.found);
        // The space travels as %20, not as a plus sign.
        EXPECT_EQ(m_server.requests().last().rawQuery, "q=Sita%20rai");
    }
}

TEST_F(ImpersonationTest, StartStashesTheAdministratorAndSwitchesEverythingToTheUser)
{
    mountRoot();
    // Three items with three fates: the onboarding flag belongs to the device and survives, the
    // price location is wiped, and the user type is replaced by the user's own.
    m_storage.setIsOnboarded();
    m_storage.setUserType(QStringLiteral("admin"));
    m_storage.setNocPriceLocation(QStringLiteral("kathmandu"));
    // An answer the administrator's session cached.
    m_server.on("GET", "/v2/orders", ScriptedResponse::json(200, R"({"items": []})"));
    // The first of two requests for the same path; it fills the cache that the switch has to
    // empty.
    runTask(ApiServiceV2().get(QStringLiteral("/orders")));

    startAsSita();
    EXPECT_EQ(lastBody(kImpersonatePath), R"({"userId":"u9"})");
    EXPECT_EQ(accessToken(), m_user);
    EXPECT_EQ(refreshToken(), u"user-refresh");
    // The pair is the access token, then the refresh token.
    const auto stash = runTask(secureStorage().readStashedTokens());
    EXPECT_EQ(stash.first, m_admin);
    EXPECT_EQ(stash.second, u"admin-refresh");
    // The key-value store keeps the device's preferences and the session, nothing else.
    EXPECT_TRUE(m_storage.getIsOnboarded());
    EXPECT_TRUE(m_storage.getNocPriceLocation().isEmpty());
    EXPECT_EQ(m_storage.getUserType(), u"customer") << "the user's role, written again";
    // This record is what restore reads after a restart, so it has to be in storage and not just
    // in the notifier.
    EXPECT_NE(m_storage.rawItem(Impersonation::storageKey()), nullptr);
    ASSERT_TRUE(Impersonation::active());
    EXPECT_EQ(impersonationNotifier().value()->endsAt,
              QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::UTC));
    // The caches were emptied: the user's request reaches the server with the user's token.
    runTask(ApiServiceV2().get(QStringLiteral("/orders")));
    // One request per session. A count of 1 would mean the administrator's cached orders had been
    // handed to the user.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/orders"), 2);
    EXPECT_EQ(m_server.requests().last().header("Authorization"), "Bearer " + m_user.toUtf8());
    // The entry flow restarts and the identity is the user's.
    EXPECT_EQ(m_navigator->locations(), QStringList{"/"});
    EXPECT_EQ(m_profile.userId(), u"u9");
    EXPECT_EQ(m_profile.name(), u"Sita");
    EXPECT_TRUE(m_banner->stripShown());
    EXPECT_EQ(m_banner->stripText(), u"Signed in as Sita");
    // Reachable with Tab, on the accessibility tree with its name.
    KitPressable *back = m_banner->backButton();
    EXPECT_EQ(back->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(back->accessibleName(), u"Back to admin");
}

TEST_F(ImpersonationTest, AnAnswerWithoutAnEndLastsAnHourFromTheStart)
{
    m_server.on("POST", kImpersonatePath, startAnswer(""));
    startAsSita();
    ASSERT_TRUE(Impersonation::active());
    // Computed after the start has finished, so the exact match relies on the clock standing still
    // unless a test advances it.
    EXPECT_EQ(impersonationNotifier().value()->endsAt, m_clock.now().addSecs(3600));
}

TEST_F(ImpersonationTest, AFailedOrMalformedStartChangesNothing)
{
    // One refusal by the server and two answers with status 200 that have the wrong shape: a user
    // that is a text, and an access token that is a number. The last two show that the whole
    // answer must be checked before anything is stored.
    const ScriptedResponse answers[] = {
        ScriptedResponse::json(403, R"({"code": "notAuthorized"})"),
        ScriptedResponse::json(200, R"({"user": "Sita", "accessToken": "a", "refreshToken": "r"})"),
        ScriptedResponse::json(200, R"({"user": {}, "accessToken": 5, "refreshToken": "r"})"),
    };
    m_storage.setUserType(QStringLiteral("admin"));
    // The rounds share one session, so each also relies on the one before having left the
    // administrator signed in.
    for (const ScriptedResponse &answer : answers) {
        SCOPED_TRACE(answer.body.constData());
        m_server.on("POST", kImpersonatePath, answer);
        EXPECT_ANY_THROW(runTask(Impersonation::start(&m_switch, QStringLiteral("u9"))));
        EXPECT_FALSE(Impersonation::active());
        EXPECT_EQ(accessToken(), m_admin);
        // Even the 403 must not be taken for the end of the administrator's own session.
        EXPECT_FALSE(signedOut());
        EXPECT_EQ(m_storage.getUserType(), u"admin");
    }
}

TEST_F(ImpersonationTest, EndSignsTheUserOutAndBringsTheAdministratorBack)
{
    mountRoot();
    startAsSita();
    // Scripted before the end, because the identity is loaded again while the end runs.
    m_server.on("GET", kMePath,
                ScriptedResponse::json(200, R"({"user": {"id": "admin", "name": "Hari"}})"));
    runTask(Impersonation::end(&m_switch));
    QCoreApplication::processEvents();
    // The sign-out carries the user's refresh token, not the administrator's, so it concerns the
    // user's session alone.
    EXPECT_EQ(lastBody(kLogoutPath), R"({"refreshToken":"user-refresh"})");
    EXPECT_EQ(accessToken(), m_admin);
    EXPECT_EQ(refreshToken(), u"admin-refresh");
    EXPECT_FALSE(Impersonation::active());
    // With the record gone, a restart no longer finds an impersonation to show.
    EXPECT_EQ(m_storage.rawItem(Impersonation::storageKey()), nullptr);
    EXPECT_FALSE(m_banner->stripShown());
    EXPECT_EQ(m_profile.userId(), u"admin");
}

TEST_F(ImpersonationTest, ASignOutThatHangsHoldsTheEndForFiveSecondsAtMost)
{
    startAsSita();
    ScriptedResponse hanging = ScriptedResponse::json(200, "{}");
    // Far beyond the limit under test, so the answer cannot be what finishes the end.
    hanging.delay = 60s;
    m_server.on("POST", kLogoutPath, hanging);
    auto end = Impersonation::end(&m_switch);
    // The clock may move only once the request is out; advanced earlier, it would not count
    // against the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestCount("POST", kLogoutPath) == 1; }));
    // 4900 ms is just short of the limit, and the 100 ms added below make exactly 5000.
    m_clock.advance(4900ms);
    // A little real time lets the event loop run whatever is already due. Without it the next
    // check would pass merely because nothing had had a chance to run.
    QTest::qWait(20);
    EXPECT_TRUE(Impersonation::active());
    m_clock.advance(100ms);
    // A QCoro task can only be moved, and it is awaited here for the first time.
    runTask(std::move(end));
    EXPECT_FALSE(Impersonation::active());
    EXPECT_EQ(accessToken(), m_admin);
}

TEST_F(ImpersonationTest, AnEmptyStashEndsWithNoSession)
{
    startAsSita();
    // Replaces the administrator's stashed tokens with empty ones. The end must then leave nobody
    // signed in, rather than keep the user's tokens.
    runTask(secureStorage().stashTokens(QString(), QString()));
    runTask(Impersonation::end(&m_switch));
    EXPECT_TRUE(accessToken().isEmpty());
    EXPECT_TRUE(refreshToken().isEmpty());
}

TEST_F(ImpersonationTest, ARestartShowsTheBannerBeforeAnyRequest)
{
    // The last two rows are a record without an end and one cut off in the middle of its JSON;
    // neither may throw or show a strip. They follow rows that did show one, so restore must also
    // clear the earlier value.
    const struct
    {
        const char *stored;
        const char *banner;  // null: none shown
    } cases[] = {
        {R"({"name": "", "phone": "9800000001", "endsAt": "2026-01-01T01:00:00.000Z"})",
         "Signed in as 9800000001"},
        {R"({"name": "Sita", "phone": "98", "endsAt": "2026-01-01T01:00:00.000Z"})",
         "Signed in as Sita"},
        {R"({"name": "Sita", "phone": "98"})", nullptr},
        {R"({"name": "Sita)", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        m_storage.setItem(Impersonation::storageKey(), QString::fromUtf8(c.stored));
        Impersonation::restore();
        // Built after restore, so it has to pick up the current value by itself and not wait for a
        // change. It is destroyed at the end of the round, and so leaves m_root before the root
        // deletes its children.
        ImpersonationBanner banner(new QWidget, &m_root);
        EXPECT_EQ(banner.stripShown(), c.banner != nullptr);
        EXPECT_EQ(banner.stripText(), c.banner ? QString::fromUtf8(c.banner) : QString());
    }
    m_storage.removeItem(Impersonation::storageKey());
    Impersonation::restore();
    EXPECT_FALSE(Impersonation::active());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(ImpersonationTest, ASecondStartWhileOneRunsSendsNothingAndKeepsTheAdministratorAside)
{
    mountRoot();
    // Keeps the first start waiting for its answer, so the second one really overlaps it.
    m_server.hold("POST", kImpersonatePath);
    bool firstDone = false;
    // Both values are parameters, not captures: the lambda is a temporary that is gone after this
    // statement, while the coroutine still runs. Parameters live in the coroutine's frame, and
    // firstDone outlasts the wait below.
    launch([](ImpersonationIdentity *identity, bool &done) -> QCoro::Task<void> {
        co_await Impersonation::start(identity, QStringLiteral("u9"));
        done = true;
    }(&m_switch, firstDone));
    // Completes while the answer is still held, which it can do only by returning without a
    // request of its own.
    runTask(Impersonation::start(&m_switch, QStringLiteral("u7")));
    m_server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requestCount("POST", kImpersonatePath), 1);
    EXPECT_EQ(lastBody(kImpersonatePath), R"({"userId":"u9"})");
    // A second switch on top of the first would have stashed the user's token and lost the
    // administrator's.
    EXPECT_EQ(runTask(secureStorage().readStashedTokens()).first, m_admin);
}

TEST_F(ImpersonationTest, BackToAdminPressedTwiceEndsOnce)
{
    mountRoot();
    startAsSita();
    // Drops the requests of the start, so the count below covers the presses alone.
    m_server.clearRequests();
    KitPressable *back = m_banner->backButton();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    // Busy is set within the click itself, before the event loop turns, which leaves no gap for a
    // second press.
    EXPECT_TRUE(m_banner->busy());
    EXPECT_FALSE(back->isTapEnabled());
    // The mouse and the keyboard are both tried, since either can activate the button.
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::keyClick(back, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_banner->busy(); }));
    EXPECT_EQ(m_server.requestCount("POST", kLogoutPath), 1);
    EXPECT_FALSE(Impersonation::active());
    EXPECT_FALSE(m_banner->stripShown());
    EXPECT_EQ(accessToken(), m_admin);
}

TEST_F(ImpersonationTest, AnExpiredSessionDuringImpersonationOnlyEndsIt)
{
    mountRoot();
    startAsSita();
    // The start left the navigator at "/", so it has to move away for the return to "/" to prove
    // anything.
    m_navigator->go(QStringLiteral("/HomePage"));
    m_server.on("GET", kMePath,
                ScriptedResponse::json(200, R"({"user": {"id": "admin", "name": "Hari"}})"));
    sessionExpiredNotifier().notify();
    // Back to admin pressed while the listener's end still runs: still one end.
    QTest::mouseClick(m_banner->backButton(), Qt::LeftButton);
    // The listener and the banner each keep a busy flag of their own, and both must be down before
    // the single sign-out is counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_listener->busy() && !m_banner->busy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requestCount("POST", kLogoutPath), 1);
    EXPECT_EQ(accessToken(), m_admin);
    EXPECT_FALSE(Impersonation::active());
    EXPECT_EQ(m_navigator->locations(), QStringList{"/"}) << "not the session-expired page";
    EXPECT_EQ(m_profile.userId(), u"admin");
}

}  // namespace
}  // namespace vorna::test
