// The start of the application as a new user and a returning one see it: the root widget
// over the route table, the splash page's timing and decision, the platform gate, against
// the fake server.
#include "flavors.h"
#include "my_app.h"

#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/app_version/api/platform_shell_checker.h"
#include "features/app_version/presentation/maintenance_page.h"
#include "features/app_version/presentation/update_dialog.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/auth/api/me_response_model.h"
#include "features/feedback/presentation/feedback_cubit.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_page.h"
#include "features/language/presentation/widgets/language_pill.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/location_sharing/presentation/location_sharing_cubit.h"
#include "features/notification/presentation/notification_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/role/presentation/role_page.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/splash/presentation/splash_page.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_banner.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/format/format_to_locale.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/shell_hooks.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/noticount_cubit.h"
#include "core/session/forced_logout.h"
#include "core/session/session_expired_notifier.h"
#include "core/utils/date_utils.h"

#include "app_fixture.h"
#include "test_jwt.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// Launches the root widget against a scripted platform configuration and follows it from the
// splash page to the page it settles on. Two kinds of time are at work: page timing follows the
// test's clock and moves with m_clock.advance, while pump and pumpUntil turn the event loop in
// real time, so tests alternate them. A test scripts the server first and then calls start, or
// restart for a further launch on the same stores. Further tests look at which state holders the
// root makes and what a sign-out leaves behind.
constexpr const char *kConfigPath = "/v2/platform-config/public";

class StartupFlowTest : public AppFixture
{
protected:
    StartupFlowTest()
    {
        // The running version that offered updates are compared with; it is also expected at the
        // start of the X-App-Version header.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.27"));
        // These two hold state for the whole process. Left over from an earlier test, the launch
        // mark would make the platform gate answer at once without looking at the configuration.
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
    }
    // The root widget goes first, while the server, clock and stores of the base fixture are still
    // there.
    ~StartupFlowTest() override { m_app.reset(); }

    // May be called again within a test to change the answer for the next launch. A long delay
    // stands for a server that does not answer in time.
    void serve(QByteArray body, std::chrono::milliseconds delay = 0ms)
    {
        ScriptedResponse response = ScriptedResponse::json(200, std::move(body));
        response.delay = delay;
        m_server.on("GET", kConfigPath, response);
    }
    // Mounts the root widget as the engine does and lets the first reads run.
    void start()
    {
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        // Turns the event loop for 200 ms without moving the test's clock, so the splash page's
        // minimum display has not begun to pass when a test continues.
        pump(200);
    }
    // A new launch of the process: the gate and the cold start run again.
    void restart()
    {
        // The old app must be gone before the process-wide marks are cleared and a new one is
        // made. The memory cache is emptied so that the new launch asks the server again, while
        // the stores are kept: a version dismissed in one launch is still known in the next.
        m_app.reset();
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        ApiServiceV2::clearMemoryCache();
        start();
    }
    // Uses up the full time whatever happens, which suits checks that something does not happen;
    // pumpUntil stops as soon as its condition holds.
    static void pump(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        // The limit counts real time, so waiting here does not bring a timer on the test's clock
        // any closer.
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    QStringList stack() const { return m_app->navigator()->locations(); }
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(m_app->navigator()->currentPage());
    }
    // Past the splash page's minimum display, and the frame after it.
    void passMinimumDisplay()
    {
        m_clock.advance(SplashPage::kMinimumDisplay);
        pump(50);
    }
    // Null while no update dialog is open over the root widget; tests use that as the sign that
    // none was offered.
    UpdateDialog *dialog() const { return UpdateDialog::openOver(m_app.get()); }

    std::unique_ptr<MyApp> m_app;
};

// Pins the boundary: at 599 ms on the test's clock the splash is still the only page, and one more
// millisecond lets it go.
TEST_F(StartupFlowTest, ANewUserSeesTheSplashForAtLeast600MsThenTheFirstRunLanguagePage)
{
    serve(R"({"maintenanceMode": false})");
    start();
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests().size() == 1; }));
    // Gives the app time to handle the answer, so that from here on the minimum display alone
    // holds the splash.
    pump(100);
    ASSERT_NE(top<SplashPage>(), nullptr);
    m_clock.advance(599ms);
    pump(50);
    EXPECT_EQ(stack(), QStringList{"/"});
    m_clock.advance(1ms);
    ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
    EXPECT_EQ(stack(), QStringList{"/LanguagePage"});
    // The same page type also serves the settings; this tells the first-run use apart.
    EXPECT_FALSE(top<LanguagePage>()->fromSettings());

    // One request, with the client headers and without a token.
    ASSERT_EQ(m_server.requests().size(), 1);
    const RecordedRequest &request = m_server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kConfigPath);
    EXPECT_FALSE(request.header("X-App-Platform").isEmpty());
    EXPECT_TRUE(request.header("X-App-Version").startsWith("2.0.27"));
    EXPECT_TRUE(request.header("Authorization").isEmpty());
}

TEST_F(StartupFlowTest, NepaliPickedOnTheFirstRunLanguagePageHoldsAtOnceForTheNextPage)
{
    serve(R"({"maintenanceMode": false})");
    start();
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
    LanguagePage *language = top<LanguagePage>();
    // Makes sure the language starts as something else, or the check after the click would prove
    // nothing.
    EXPECT_FALSE(isNepali(language));

    QTest::mouseClick(language->nepaliPill(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return top<RolePage>() != nullptr; }));
    // Checked as soon as the role page is in front, with no restart in between: the choice applies
    // to the running app.
    EXPECT_TRUE(isNepali(top<RolePage>()));
    EXPECT_EQ(read<LanguageCubit>(m_app.get()).state().languageCode, u"ne");
}

TEST_F(StartupFlowTest, AServerThatNeverAnswersHoldsTheSplashForFiveSeconds)
{
    // The delay is far longer than the test, so this answer does not arrive. Its maintenance flag
    // would lead to a different page if it were somehow taken into account.
    serve(R"({"maintenanceMode": true})", 60s);
    start();
    passMinimumDisplay();
    // The minimum display has used 600 ms, so this brings the clock to 4,900 ms, just short of the
    // limit. The 100 ms further down complete the five seconds.
    m_clock.advance(4'300ms);
    pump(50);
    EXPECT_EQ(stack(), QStringList{"/"});
    m_clock.advance(100ms);
    ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(StartupFlowTest, AStoredSessionSendsItsTokenAndGoesOnToTheShell)
{
    // The expiry is set from the test's clock, one hour ahead. A time taken from the machine's
    // clock could already lie in the past for the app.
    signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("refresh"));
    serve(R"({})");
    m_server.on("GET", "/v2/me/legal-documents",
                ScriptedResponse::json(200, R"({"pending": [], "accepted": []})"));
    start();
    // The configuration and the legal prefetch, both with the session's token.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests().size() == 2; }));
    // The path is added to the failure message because two requests share this check.
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_TRUE(request.header("Authorization").startsWith("Bearer ")) << request.path.data();
    // Both answers may be in by now, yet the splash still waits for its minimum display before it
    // moves on.
    passMinimumDisplay();
    // The shell is not built yet: its location shows the route table's error page.
    ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
}

TEST_F(StartupFlowTest, APendingLegalDocumentOpensTheAcceptancePageOverTheSplashWithOneFetch)
{
    signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("refresh"));
    serve(R"({})");
    m_server.on("GET", "/v2/me/legal-documents",
                ScriptedResponse::json(200, R"({"pending": [{"contentType": "terms",
                                                            "role": "customer"}]})"));
    start();
    // The prefetch runs during the minimum display.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests().size() == 2; }));
    // The pending document is already requested, but the page for it does not open before the
    // minimum display is over.
    EXPECT_EQ(stack(), QStringList{"/"});
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return top<LegalAcceptancePage>() != nullptr; }));
    // The acceptance page lies on top of the splash and does not replace it, unlike the language
    // page and the shell, which each stand alone.
    EXPECT_EQ(stack(), (QStringList{"/", "/LegalAcceptancePage"}));
    // Waits on, so that a second opening of the page or a move away from it would show in the
    // stack.
    pump(200);
    EXPECT_EQ(stack(), (QStringList{"/", "/LegalAcceptancePage"}));
    // The page works with the result of the prefetch; a fetch of its own would make this two.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/legal-documents"), 1);
}

// An error on this read counts as no reason to hold the user back. The single request below also
// shows that the launch does not try again before going on.
TEST_F(StartupFlowTest, AFailedLegalPrefetchLetsTheLaunchGoOnToTheShell)
{
    signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("refresh"));
    serve(R"({})");
    m_server.on("GET", "/v2/me/legal-documents",
                ScriptedResponse::json(500, R"({"error": {"code": "internalServerError"}})"));
    start();
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/legal-documents"), 1);
}

TEST_F(StartupFlowTest, AStoredIdentityIsBackBeforeTheFirstPage)
{
    {
        // A holder from an earlier launch, limited to this block so that it is gone before the app
        // starts. The app can then know the identity only from what was stored.
        ProfileCubit earlier;
        earlier.emitFromLogin(QStringLiteral("Sita"), QStringLiteral("9800000000"),
                              MeResponseModel::fromMap(nlohmann::ordered_json::parse(
                                  R"({"user": {"id": "u7"},
                                      "memberships": [{"dealerId": "d1", "role": "delivery"}]})")));
    }
    serve(R"({})");
    start();
    // Still on the splash, so the identity was restored before any decision about the next page.
    ASSERT_NE(top<SplashPage>(), nullptr);
    const ProfileCubit &profile = read<ProfileCubit>(top<SplashPage>());
    EXPECT_EQ(profile.userId(), u"u7");
    // The dealer comes from the stored membership, which shows that more than the user's id
    // survives.
    EXPECT_EQ(profile.isLinkedTo(), u"d1");
}

TEST_F(StartupFlowTest, MaintenanceShowsItsPageWhoseRetryGoesOnOnceItIsOver)
{
    // One answer for each expected fetch: the launch, a retry that finds maintenance still on, and
    // a retry that finds it over. The memory cache is cleared before each retry so that the click
    // reaches the server and takes the next answer.
    m_server.onSequence("GET", kConfigPath,
                        {ScriptedResponse::json(200, R"({"maintenanceMode": true})"),
                         ScriptedResponse::json(200, R"({"maintenanceMode": true})"),
                         ScriptedResponse::json(200, R"({"maintenanceMode": false})")});
    start();
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return top<MaintenancePage>() != nullptr; }));
    MaintenancePage *page = top<MaintenancePage>();
    // Back is blocked.
    QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    // Asks the navigator directly as well as through the keyboard shortcut, since both are ways
    // back.
    m_app->navigator()->back();
    EXPECT_EQ(top<MaintenancePage>(), page);
    // Still under maintenance: the page stays, its button enabled again.
    ApiServiceV2::clearMemoryCache();
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    // The page is busy as soon as the click returns, before any event is handled, so the wait
    // below cannot pass too early.
    EXPECT_TRUE(page->isBusy());
    ASSERT_TRUE(pumpUntil([&] { return !page->isBusy(); }));
    EXPECT_EQ(top<MaintenancePage>(), page);
    EXPECT_FALSE(page->retryButton()->args().disabled);
    ApiServiceV2::clearMemoryCache();
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
    // Three requests for three answers: both retries went to the server.
    EXPECT_EQ(m_server.requestCount("GET", kConfigPath), 3);
}

TEST_F(StartupFlowTest, AForcedUpdateStopsTheLaunchBehindADialogThatCannotBeDismissed)
{
    // The delimiter x is needed because the store link ends in a parenthesis followed by a quote,
    // which would close a plain raw string there. The minimum version 2.1.0 lies above the running
    // 2.0.27, and that is what makes the update a forced one.
    serve(R"x({"appVersion": {"windows": {"version": "3.0.0", "minVersion": "2.1.0+9",
              "storeUrl": "javascript:alert(1)"}}})x");
    start();
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    // Kept so that the last check can tell that this very dialog is still open, and not a new one
    // in its place.
    UpdateDialog *forced = dialog();
    EXPECT_FALSE(forced->args().dismissible);
    QTest::keyClick(forced, Qt::Key_Escape);
    // The point (2, 2) lies near the corner, outside the dialog's panel, where a click would close
    // a dismissible dialog.
    QTest::mouseClick(forced, Qt::LeftButton, {}, QPoint(2, 2));
    // Update now with a store link of no kind an update is got from opens nothing and keeps
    // the dialog.
    QTest::mouseClick(forced->actionButton(0), Qt::LeftButton);
    pump(100);
    EXPECT_EQ(dialog(), forced);
    // The launch has not moved on behind the dialog: the splash is still the only page.
    EXPECT_EQ(stack(), QStringList{"/"});
}

TEST_F(StartupFlowTest, LaterSilencesOneVersionInLaterLaunchesAndNotTheNext)
{
    // One launch: the version the server offers and whether the dialog is expected to appear.
    struct Launch
    {
        QByteArray version;
        bool offered;
    };
    // A version equal to the running one, or newer only after "+", offers nothing.
    const Launch launches[] = {
        {"2.0.27+300", false}, {"2.1.0", true}, {"2.1.0", false}, {"2.1.1", true}};
    for (const Launch &launch : launches) {
        serve(R"({"appVersion": {"windows": {"version": ")" + launch.version +
              R"(", "storeUrl": "https://example.com/vorna"}}})");
        // Also right for the first row, where there is no app yet to take down.
        restart();
        passMinimumDisplay();
        // An optional update does not stop the launch, so the language page comes up whether or
        // not a dialog is shown.
        ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
        pump(50);
        ASSERT_EQ(dialog() != nullptr, launch.offered) << launch.version.constData();
        if (!launch.offered)
            continue;
        // The dialog stands over the language page; Later stores the version.
        EXPECT_EQ(dialog()->actionButton(0)->args().label, u"Later");
        QTest::mouseClick(dialog()->actionButton(0), Qt::LeftButton);
        pump(50);
        // Checked before the next row, since a dialog left open would blur what the following
        // launch offers.
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(m_storage.getDismissedUpdateVersion(), QString::fromLatin1(launch.version));
    }
}

// The counterpart of Later: the click closes the dialog but stores no version, so nothing marks
// this update as dismissed for a later launch. Without a minVersion in the configuration the
// update is optional.
TEST_F(StartupFlowTest, DismissingTheOptionalUpdateByAClickOutsideSilencesNothing)
{
    serve(R"({"appVersion": {"windows": {"version": "2.2.0"}}})");
    start();
    passMinimumDisplay();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(2, 2));
    pump(50);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(m_storage.getDismissedUpdateVersion().isEmpty());
}

// Calls the check directly, without a root widget. Both configurations report maintenance, so the
// false of the second call comes from the mark the first one left and not from a different answer.
TEST_F(StartupFlowTest, TheGateRunsOncePerProcess)
{
    serve(R"({"maintenanceMode": true})");
    auto pending = PlatformConfigRepository().startFetchPublic();
    EXPECT_TRUE(runTask(PlatformShellChecker::check(pending)));
    // A second check answers at once, without waiting for its configuration.
    serve(R"({"maintenanceMode": true})", 60s);
    // The fetch is started but takes 60 seconds to answer; a check that waited for it would hold
    // the test up.
    EXPECT_FALSE(runTask(
        PlatformShellChecker::check(PlatformConfigRepository().fresh().startFetchPublic())));
}

// The hooks that the counter shell reads when it is mounted: small adapters the features
// register, which make no holder of their own.
int shellHooksMade(const ProviderScope &scope)
{
    // Each lookup adds one when the hook is present. A new hook type has to be added to this sum,
    // or the test below would count it as a holder and miss its expected six.
    return scope.holds<ShellIdentitySource>() + scope.holds<ShellSession>() +
           scope.holds<ShellPushSound>() + scope.holds<ShellSavedAddresses>() +
           scope.holds<ShellOrders>() + scope.holds<ShellNotifications>() +
           scope.holds<ShellCustomerHome>() + scope.holds<ShellSupportBadge>() +
           scope.holds<ShellDeepLinks>() + scope.holds<ShellMoreCatalogue>() +
           scope.holds<ShellMoreListeners>();
}

TEST_F(StartupFlowTest, TheRootMakesOnlyTheHoldersItReadsAndEachLookupFindsTheSameOne)
{
    serve(R"({})");
    start();
    ProviderScope &scope = ProviderScope::of(m_app.get());
    // Taken once after the start and subtracted from the later counts as well, so only real
    // holders are compared with six.
    const int hooks = shellHooksMade(scope);
    const SessionScope &session = read<SessionScope>(m_app.get());
    // The theme, the media settings and the language of every page follow these three;
    // the identity, the location-sharing holder and the feedback upload's (whose outcome
    // the root's listener shows) are made at once.
    EXPECT_EQ(scope.madeCount() - hooks, 6);
    EXPECT_TRUE(scope.holds<FeedbackCubit>());
    EXPECT_TRUE(scope.holds<ProfileCubit>());
    EXPECT_TRUE(scope.holds<LocationSharingCubit>());
    EXPECT_TRUE(scope.holds<LanguageCubit>());
    EXPECT_TRUE(scope.holds<AppearanceCubit>());
    EXPECT_TRUE(scope.holds<AccessibilityCubit>());
    // The holders that belong to a user live in the session's own scope, which is still empty
    // after the launch.
    EXPECT_EQ(session.madeCount(), 0);
    // Compares addresses: a lookup from the navigator and one from the root reach the same object.
    // The count that follows shows that neither made a new one.
    EXPECT_EQ(&read<LanguageCubit>(m_app->navigator()), &read<LanguageCubit>(m_app.get()));
    EXPECT_EQ(scope.madeCount() - hooks, 6);
    // A holder of the user is made in the session by its first lookup, once.
    SavedAddressesCubit *saved = &read<SavedAddressesCubit>(m_app->navigator());
    EXPECT_EQ(&read<SavedAddressesCubit>(m_app.get()), saved);
    // made only reports what already exists and gives null otherwise, so it can be used here
    // without changing the count.
    EXPECT_EQ(session.made<SavedAddressesCubit>(), saved);
    EXPECT_EQ(session.madeCount(), 1);
    EXPECT_EQ(scope.madeCount() - hooks, 6);
}

TEST_F(StartupFlowTest, TheSharingHolderIsMadeAtStartAndStaysIdleOnThisBuild)
{
    serve(R"({})");
    start();
    // Uses find, which returns a pointer, so that a missing holder fails the test at the next
    // line.
    const LocationSharingCubit *sharing =
        ProviderScope::find<LocationSharingCubit>(m_app->navigator());
    ASSERT_NE(sharing, nullptr);
    EXPECT_FALSE(sharing->platformSupported());
    // Ten refresh periods pass on the test's clock; a running refresh would have had its chance to
    // ask for orders.
    for (int tick = 0; tick < 10; ++tick)
        m_clock.advance(LocationSharingCubit::kRefreshPeriod);
    // A delivery member signs in, then the window is restored.
    read<ProfileCubit>(m_app.get())
        .emitFromLogin(QStringLiteral("Hari"), QStringLiteral("9800000003"),
                       MeResponseModel::fromMap(nlohmann::ordered_json::parse(
                           R"({"user": {"id": "u1"},
                               "memberships": [{"dealerId": "d1", "role": "delivery"}]})")));
    // Minimising and restoring follows the sign-in of a delivery member, so neither the role nor
    // the return of the window may start sharing where the platform does not support it.
    m_app->showMinimized();
    m_app->showNormal();
    pump(50);
    EXPECT_TRUE(sharing->state().is<LocationSharingIdle>());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/orders"), 0);
    EXPECT_TRUE(sharing->sharer().orderIds().isEmpty());
}

TEST_F(StartupFlowTest, SignOutEmptiesTheInboxAndTheUnreadCountAndForgetsBoth)
{
    serve(R"({})");
    m_server.on("GET", "/v2/notifications",
                ScriptedResponse::json(200, R"({"items":[{"_id":"n1","notification":"Hi"}]})"));
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":5})"));
    start();
    auto &inbox = read<NotificationCubit>(m_app.get());
    auto &counts = read<NoticountCubit>(m_app.get());
    runTask(inbox.getNotification());
    runTask(counts.getUnreadNotiCount());
    // Confirms that both holders are filled first; otherwise finding them empty after the sign-out
    // would say nothing.
    ASSERT_TRUE(inbox.state().isSuccess());
    ASSERT_EQ(counts.state().count(), 5);

    endSession(m_app->navigator());
    // The reference from before the sign-out now stands for a closed holder. The lookups below go
    // through the root again and get holders in their initial state.
    EXPECT_TRUE(inbox.isClosed());
    EXPECT_EQ(read<NotificationCubit>(m_app.get()).state().status,
              NotificationState::Status::initial);
    EXPECT_EQ(read<NoticountCubit>(m_app.get()).state().status, NoticountState::Status::initial);
    // The stored copies must go too, or a holder made later could start from the old user's
    // notifications.
    EXPECT_FALSE(m_stateStore.contains(NotificationCubit::storageKey()));
    EXPECT_FALSE(m_stateStore.contains(NoticountCubit::storageKey()));
}

// Runs the same story for each way a session can end: one user's data is stored, the session ends,
// another user signs in and the app restarts. Whatever the second user then sees must be their own
// or empty.
TEST_F(StartupFlowTest, ARestartAfterAnotherUserSignsInShowsNothingOfTheFirst)
{
    const auto me = [](const char *id) {
        return MeResponseModel::fromMap(nlohmann::ordered_json::parse(
            QStringLiteral(R"({"user": {"id": "%1"}})").arg(QLatin1String(id)).toStdString()));
    };
    // The session-expired signal and the legacy API's forced logout end the session alike.
    const std::pair<const char *, std::function<void()>> signOuts[] = {
        {"session expired", [] { sessionExpiredNotifier().notify(); }},
        {"forced logout", [] { launch(ForcedLogout::run()); }},
    };
    for (const auto &[name, signOut] : signOuts) {
        SCOPED_TRACE(name);
        startNewRun();
        signIn(QStringLiteral("access-a"), QStringLiteral("refresh-a"));
        {
            // Sita's addresses, stored by an earlier launch: their holders are not made
            // again before the sign-out.
            AddressCubit address(&m_storage, &m_stateStore);
            // The address is written through a short-lived holder, as an earlier launch would have
            // done, and then passed on to the saved addresses.
            address.updateAddress(QStringLiteral("Thamel"), QStringLiteral("27.7,85.3"));
            SavedAddressesCubit(SavedAddressesRepository(), &m_stateStore)
                .addAddress(address.state());
        }
        serve(R"({})");
        restart();
        read<ProfileCubit>(m_app.get())
            .emitFromLogin(QStringLiteral("Sita"), QStringLiteral("9800000001"), me("u1"));
        // The condition this case is about: no address holder is alive in the session, so the
        // sign-out has to clear the stored addresses without one.
        ASSERT_EQ(read<SessionScope>(m_app.get()).made<AddressCubit>(), nullptr);

        // The generation rises when the session is replaced. Waiting for that as well as for the
        // cleared sign-in makes sure that the lookups afterwards reach the new session.
        const int sessions = read<SessionScope>(m_app.get()).generation();
        signOut();
        ASSERT_TRUE(pumpUntil([&] {
            return signedOut() && read<SessionScope>(m_app.get()).generation() > sessions;
        }));
        EXPECT_TRUE(read<ProfileCubit>(m_app.get()).state().is<ProfileInitial>());

        // Ram signs in on the same device.
        startNewRun();
        signIn(QStringLiteral("access-b"), QStringLiteral("refresh-b"));
        read<ProfileCubit>(m_app.get())
            .emitFromLogin(QStringLiteral("Ram"), QStringLiteral("9800000002"), me("u2"));
        // The second user's identity has to come back from the stores in a new launch, which would
        // also bring back anything left of the first.
        restart();
        const ProfileCubit &profile = read<ProfileCubit>(m_app.get());
        EXPECT_EQ(profile.userId(), u"u2");
        EXPECT_EQ(profile.name(), u"Ram");
        // Equal to a default state, so no part of the earlier address is left, neither its text
        // nor its coordinates.
        EXPECT_TRUE(read<AddressCubit>(m_app.get()).state() == AddressState{});
        EXPECT_TRUE(read<SavedAddressesCubit>(m_app.get()).state().addresses.empty());
        // Clears the second user's identity so that the next way of signing out starts without it.
        read<ProfileCubit>(m_app.get()).reset();
    }
}

TEST_F(StartupFlowTest, ASignInAsSessionGoesOnWithItsBannerOnTheFirstPage)
{
    // The name is left empty on purpose, which makes the strip fall back to the phone number.
    m_storage.setItem(Impersonation::storageKey(),
                      QStringLiteral(R"({"name": "", "phone": "9800000001",
                                         "endsAt": "2026-01-01T01:00:00.000Z"})"));
    serve(R"({})");
    // What start-up does once the stores are open, then the root widget.
    Impersonation::restore();
    // Built without start, so the widget is not shown. The strip is there straight from
    // construction, before any request has been sent.
    m_app = std::make_unique<MyApp>();
    auto *banner = m_app->findChild<ImpersonationBanner *>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->stripShown());
    EXPECT_EQ(banner->stripText(), u"Signed in as 9800000001");
    EXPECT_TRUE(m_server.requests().isEmpty());
    // The banner contains the navigator, so the strip stays in place whichever page is in front.
    EXPECT_TRUE(banner->isAncestorOf(m_app->navigator()));
    // The legacy API's forced logout signs the administrator out too: the strip goes.
    runTask(ForcedLogout::run());
    EXPECT_FALSE(banner->stripShown());
    // The session is ended for the process as well, not just hidden from view.
    EXPECT_FALSE(Impersonation::active());
    m_app.reset();
}

// The locale for dates is read without a widget, so it has to follow the language holder by
// itself. Switching back checks the other direction and keeps Nepali from carrying over into later
// tests.
TEST_F(StartupFlowTest, NepaliFormatsDatesAndNumbersWithNe)
{
    serve(R"({})");
    start();
    read<LanguageCubit>(m_app.get()).changeLanguage(QLocale(QStringLiteral("ne")));
    pump(50);
    EXPECT_EQ(dateFormattingLocale(), u"ne");
    read<LanguageCubit>(m_app.get()).changeLanguage(QLocale(QStringLiteral("en")));
    pump(50);
    EXPECT_EQ(dateFormattingLocale(), u"en");
}

// The flavour is global, so the value found at the start is put back at the end. The EXPECT in the
// loop does not leave the test on a failure, so that line is still reached. With no flavour set
// the title is "Vorna All".
TEST(MyAppTitleTest, FollowsTheFlavour)
{
    const std::optional<Flavor> kept = F::currentFlavor;
    const std::pair<std::optional<Flavor>, const char *> cases[] = {
        {Flavor::vornaProd, "Vorna"}, {Flavor::vornaDev, "Vorna Dev"}, {std::nullopt, "Vorna All"}};
    for (const auto &[flavor, title] : cases) {
        F::currentFlavor = flavor;
        EXPECT_EQ(MyApp::title(), QString::fromLatin1(title));
    }
    F::currentFlavor = kept;
}

}  // namespace
}  // namespace vorna::test
