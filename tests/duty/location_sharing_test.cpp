/*
 * Drives the location sharing cubit, the widgets that show its state and the store that remembers
 * consent. Most tests set fakes for agent, consent, gateway, position source and server, run a
 * refresh to its end and then check three things: the cubit's state, what its sharer listens to
 * and how often the orders were listed. The fakes are shared with the cubit, so a test changes the
 * world between refreshes without building it anew. Time moves only when a test advances the
 * fixture's clock, apart from short real waits for events and held requests. A cubit is closed
 * with close() before it is destroyed.
 */
#include "features/location_sharing/data/secure_consent_store.h"
#include "features/location_sharing/location_sharing_routes.h"
#include "features/location_sharing/presentation/delivery_sharing_host.h"
#include "features/location_sharing/presentation/location_consent_sheet.h"
#include "features/location_sharing/presentation/location_sharing_cubit.h"
#include "features/location_sharing/presentation/sharing_status_card.h"

#include "core/bloc/owner.h"
#include "core/bloc/value_notifier.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "duty_fakes.h"
#include "run_task.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vorna {
namespace {

using test::FakeConsentStore;
using test::FakeLocationGateway;
using test::FakePositionSource;
using test::FakePoster;
using test::ScriptedResponse;

// Used both for scripting the server and for counting requests in listings(), so the two can't
// drift apart.
const QByteArray kOrdersPath = "/v2/orders";

// Starts signed in, with an agent set and a listing that answers two orders, so a test needs to
// set only what it wants to differ.
class LocationSharingTest : public test::AppFixture
{
protected:
    LocationSharingTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        // The default answer. A test that calls on() again for the same path replaces it for the
        // requests that follow.
        m_server.on("GET", kOrdersPath,
                    ScriptedResponse::json(200, test::orderIdsPage({"o1", "o2"})));
    }

    // The agent lookup reads m_agent at the time of the call, so assigning or resetting m_agent
    // takes effect on the next refresh. It captures this, hence the cubit must not outlive the
    // fixture. Sharer and cubit get the same clock, so one advance moves both.
    std::unique_ptr<LocationSharingCubit> makeCubit(bool platformSupported = true)
    {
        auto sharer = std::make_unique<DeliveryLocationSharer>(m_source, m_poster, m_clock);
        return std::make_unique<LocationSharingCubit>(
            LocationSharingCubit::Parts{
                .consentStore = m_consent,
                .agentLookup = [this] { return m_agent; },
                .sharer = std::move(sharer),
                .gateway = m_gateway,
                .platformSupported = platformSupported,
            },
            m_clock);
    }

    // Runs the coroutine to its end, so the state can be checked on the next line. A test that
    // needs a refresh still under way uses launch() instead.
    void refresh(LocationSharingCubit &cubit) { test::runTask(cubit.refresh()); }
    // Tells whether a refresh went to the server at all, and how often.
    int listings() const { return m_server.requestCount("GET", kOrdersPath); }

    // An empty optional means nobody is signed in. An agent whose first string is empty is treated
    // the same way, see NoAgentIsIdleAndOnlyTwentyOrdersAreShared.
    std::optional<LocationSharingCubit::Agent> m_agent =
        LocationSharingCubit::Agent{QStringLiteral("d1"), QStringLiteral("u1")};
    std::shared_ptr<FakePositionSource> m_source = std::make_shared<FakePositionSource>();
    std::shared_ptr<FakePoster> m_poster = std::make_shared<FakePoster>();
    std::shared_ptr<FakeConsentStore> m_consent = std::make_shared<FakeConsentStore>();
    std::shared_ptr<FakeLocationGateway> m_gateway = std::make_shared<FakeLocationGateway>();
};

// Takes its cubit from makeLocationSharingCubit and not from makeCubit, so none of the fakes for
// source, poster, consent or gateway are plugged in. The point is that nothing the app does around
// such a cubit wakes it: no listing, no listening and nothing visible.
TEST_F(LocationSharingTest, ThisBuildStaysIdleThroughTicksSignInAndRestore)
{
    test::AppRootStandIn root;
    const std::unique_ptr<LocationSharingCubit> cubit =
        makeLocationSharingCubit([this] { return m_agent; }, &root.window);
    // The rest of the test means something only on a platform without support, so it ends here
    // otherwise.
    ASSERT_FALSE(cubit->platformSupported());
    // The card's constructor takes just the window, so the cubit reaches it through the provider
    // scope and is provided before the card is made.
    ProviderScope::of(&root.window).provide(cubit.get());
    ValueNotifier<int> identity(0);
    auto *page = new QWidget;
    auto *card = new SharingStatusCard(&root.window);
    // The host gets a function to subscribe with rather than the notifier itself. The inner lambda
    // drops the notifier's int, as the host's listener takes no argument.
    auto *host = new DeliverySharingHost(page, *cubit, [&](std::function<void()> listener) {
        return identity.listen([listener](const int &) { listener(); });
    });
    root.window.layout()->addWidget(card);
    root.window.layout()->addWidget(host);
    root.window.show();

    cubit->start();
    // Ten steps of a minute give periodic work ten separate chances to run.
    for (int tick = 0; tick < 10; ++tick)
        m_clock.advance(60s);
    identity.setValue(1);  // a sign-in
    // Minimising and restoring gives the host the window changes that a return to the app brings.
    root.window.showMinimized();
    root.window.showNormal();
    test::AppRootStandIn::settle();

    EXPECT_TRUE(cubit->state().is<LocationSharingIdle>());
    EXPECT_EQ(listings(), 0);
    EXPECT_FALSE(cubit->sharer().listening());
    EXPECT_TRUE(cubit->sharer().orderIds().isEmpty());
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->current(), nullptr);
    // int(false) is 0, so a hidden card counts as zero height whatever its size hint says.
    EXPECT_EQ(card->sizeHint().height() * int(card->isVisible()), 0);
    test::runTask(cubit->close());
}

// Each row clears one more obstacle than the group before it, and the state must name the first
// obstacle still standing. The first row has all three against it and must still ask for consent.
TEST_F(LocationSharingTest, ConsentComesBeforeServiceAndServiceBeforePermission)
{
    const struct
    {
        bool consented;
        bool serviceOn;
        LocationPermission permission;
        const char *expected;
        // Compared only in rows that expect "permission". It is true for deniedForever alone,
        // where asking again is no use.
        bool permanent;
    } cases[] = {
        {false, false, LocationPermission::denied, "consent", false},
        {true, false, LocationPermission::denied, "serviceOff", false},
        {true, true, LocationPermission::unableToDetermine, "permission", false},
        {true, true, LocationPermission::denied, "permission", false},
        {true, true, LocationPermission::deniedForever, "permission", true},
        {true, true, LocationPermission::whileInUse, "active", false},
        {true, true, LocationPermission::always, "active", false},
    };
    for (const auto &c : cases) {
        // A new cubit for each row, so no state carries over. The fakes are shared between rows,
        // which is why all three settings are written again before the refresh.
        const auto cubit = makeCubit();
        m_consent->users = c.consented ? QSet<QString>{QStringLiteral("u1")} : QSet<QString>{};
        m_gateway->serviceOn = c.serviceOn;
        m_gateway->permission = c.permission;
        refresh(*cubit);
        // As a std::string, == compares the text. Two const char pointers would be compared by
        // address.
        const std::string expected = c.expected;
        const LocationSharingState &state = cubit->state();
        if (expected == "consent") {
            EXPECT_TRUE(state.is<LocationSharingNeedsConsent>());
        }
        if (expected == "serviceOff") {
            EXPECT_TRUE(state.is<LocationSharingServiceOff>());
        }
        if (expected == "permission") {
            ASSERT_TRUE(state.is<LocationSharingNeedsPermission>()) << int(c.permission);
            EXPECT_EQ(state.as<LocationSharingNeedsPermission>()->permanent, c.permanent);
        }
        if (expected == "active") {
            ASSERT_TRUE(state.is<LocationSharingActive>());
            EXPECT_EQ(state.as<LocationSharingActive>()->orderIds,
                      (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
            EXPECT_TRUE(cubit->sharer().listening());
        } else {
            // While any obstacle stands the sensor must stay off, not just the state differ.
            EXPECT_FALSE(cubit->sharer().listening()) << c.expected;
        }
        test::runTask(cubit->close());
    }
    // The last row is active, so the last request is its listing. Both ids come from m_agent, and
    // the comma between the two statuses travels encoded as %2C.
    EXPECT_EQ(m_server.requests().last().rawQuery,
              "dealerId=d1&status=out_for_delivery%2Carrived&assignedTo=u1&page=1&limit=20");
}

TEST_F(LocationSharingTest, NoAgentIsIdleAndOnlyTwentyOrdersAreShared)
{
    const auto cubit = makeCubit();
    // An agent with an empty first id is no agent: the cubit goes idle without asking the server.
    m_agent = LocationSharingCubit::Agent{QString(), QStringLiteral("u1")};
    refresh(*cubit);
    EXPECT_TRUE(cubit->state().is<LocationSharingIdle>());
    EXPECT_EQ(listings(), 0);

    m_agent = LocationSharingCubit::Agent{QStringLiteral("d1"), QStringLiteral("u1")};
    m_consent->users = {QStringLiteral("u1")};
    QStringList many;
    // 25 ids, o0 to o24. The scripted server sends them all whatever limit the query asks for, so
    // the 20 seen below can come only from a cut on the client's side.
    for (int i = 0; i < 25; ++i)
        many.append(QStringLiteral("o%1").arg(i));
    m_server.on("GET", kOrdersPath, ScriptedResponse::json(200, test::orderIdsPage(many)));
    refresh(*cubit);
    ASSERT_TRUE(cubit->state().is<LocationSharingActive>());
    EXPECT_EQ(cubit->state().as<LocationSharingActive>()->orderIds.size(), 20);
    EXPECT_EQ(cubit->sharer().orderIds().size(), 20);

    // A failed listing leaves state and shared orders as they were.
    m_server.on("GET", kOrdersPath, ScriptedResponse::json(500, "{}"));
    refresh(*cubit);
    EXPECT_EQ(cubit->state().as<LocationSharingActive>()->orderIds.size(), 20);
    EXPECT_EQ(cubit->sharer().orderIds().size(), 20);

    // Signing out stops the sharer.
    m_agent.reset();
    refresh(*cubit);
    EXPECT_TRUE(cubit->state().is<LocationSharingIdle>());
    EXPECT_FALSE(cubit->sharer().listening());
    test::runTask(cubit->close());
}

// One refresh is held at the server while five more are asked for. They must neither be lost nor
// each make a request: one listing after the held one serves all five, which makes two.
TEST_F(LocationSharingTest, RefreshesDuringASlowListingCollapseIntoOne)
{
    const auto cubit = makeCubit();
    m_consent->users = {QStringLiteral("u1")};
    // Parks the answers for this path until releaseHeld(), which keeps the first refresh under way
    // for as long as the test needs.
    m_server.hold("GET", kOrdersPath);
    launch(cubit->refresh());
    // Without this wait the five calls could come before the first request reached the server, and
    // would not test refreshes during a listing.
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    for (int i = 0; i < 5; ++i)
        launch(cubit->refresh());
    m_server.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return listings() == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return cubit->state().is<LocationSharingActive>(); }));
    // No third listing follows.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    // The predicate above never holds, so the wait runs its full 200 ms and gives a stray third
    // request time to arrive.
    EXPECT_EQ(listings(), 2);
    test::runTask(cubit->close());
}

TEST_F(LocationSharingTest, SilentSensorSwapsActiveForFailedAndBack)
{
    const auto cubit = makeCubit();
    m_consent->users = {QStringLiteral("u1")};
    refresh(*cubit);
    ASSERT_TRUE(cubit->state().is<LocationSharingActive>());
    // No reading has come since sharing began, and 90 s of silence is the point where the sensor
    // counts as failed.
    m_clock.advance(90s);
    ASSERT_TRUE(cubit->state().is<LocationSharingSensorFailed>());
    // Only time and accuracy matter here: a fix of this moment, accurate to 5 m, is well inside
    // the 100 m that the sharer accepts.
    GeoFix fix;
    fix.time = m_clock.now();
    fix.accuracy = 5;
    m_source->push(fix);
    // The pushed fix alone brings the state back, with no refresh in between.
    EXPECT_TRUE(cubit->state().is<LocationSharingActive>());
    test::runTask(cubit->close());
}

// Checks when the system's permission prompt is used: once while the answer is still open, and not
// at all after a permanent refusal, where the app's settings are opened instead.
TEST_F(LocationSharingTest, ConsentAndPermissionActionsAskOnlyWhenTheyMay)
{
    const auto cubit = makeCubit();
    m_gateway->permission = LocationPermission::denied;
    // One call does three things in a row: it records consent for the agent's user, asks for the
    // missing permission and moves on to Active without a separate refresh.
    test::runTask(cubit->acceptConsent());
    EXPECT_TRUE(m_consent->users.contains(QStringLiteral("u1")));
    EXPECT_EQ(m_gateway->requests, 1);
    EXPECT_TRUE(cubit->state().is<LocationSharingActive>());

    m_gateway->permission = LocationPermission::deniedForever;
    m_gateway->afterRequest = LocationPermission::deniedForever;
    test::runTask(cubit->acceptConsent());
    // Still the one request from before: after deniedForever, accepting consent asks nothing and
    // leaves the state at NeedsPermission.
    EXPECT_EQ(m_gateway->requests, 1);
    ASSERT_TRUE(cubit->state().is<LocationSharingNeedsPermission>());
    // With the refusal permanent, the same action leads to the app's settings, so appSettings
    // rises while requests stays at 1.
    test::runTask(cubit->requestPermission());
    EXPECT_EQ(m_gateway->appSettings, 1);
    EXPECT_EQ(m_gateway->requests, 1);
    test::runTask(cubit->close());
}

// Puts a card in a shown window on top of the cubit fixture. Members are built before the
// constructor's body runs, root first and then the cubit, so both exist when the cubit is provided
// and the card made.
class SharingStatusCardTest : public LocationSharingTest
{
protected:
    SharingStatusCardTest()
    {
        ProviderScope::of(&m_root.window).provide(m_cubit.get());
        m_card = new SharingStatusCard(&m_root.window);
        m_root.window.layout()->addWidget(m_card);
        m_root.window.show();
    }
    // Closes in the destructor's body, while the cubit, the window and the fakes of the base class
    // all still exist.
    ~SharingStatusCardTest() override { test::runTask(m_cubit->close()); }

    test::AppRootStandIn m_root;
    std::unique_ptr<LocationSharingCubit> m_cubit = makeCubit();
    // The window is its parent and deletes it.
    SharingStatusCard *m_card = nullptr;
};

TEST_F(SharingStatusCardTest, ShowsEachObstacleWithItsAction)
{
    // Before the first refresh there is nothing to tell, so the card stays hidden.
    EXPECT_FALSE(m_card->isVisible());
    m_gateway->permission = LocationPermission::deniedForever;
    m_consent->users = {QStringLiteral("u1")};
    refresh(*m_cubit);
    ASSERT_NE(m_card->current(), nullptr);
    EXPECT_EQ(m_card->current()->objectName(), QStringLiteral("sharing-needs-permission"));
    // The label for a permanent refusal, which only the settings can undo.
    EXPECT_EQ(m_card->current()->findChild<CusButton *>()->args().label,
              QStringLiteral("Open settings"));

    // The permission is still deniedForever here, so the card changing to service-off shows that
    // the service obstacle goes first.
    m_gateway->serviceOn = false;
    refresh(*m_cubit);
    EXPECT_EQ(m_card->current()->objectName(), QStringLiteral("sharing-service-off"));
    QTest::mouseClick(m_card->current()->findChild<CusButton *>(), Qt::LeftButton);
    EXPECT_EQ(m_gateway->locationSettings, 1);

    m_gateway->serviceOn = true;
    m_gateway->permission = LocationPermission::whileInUse;
    refresh(*m_cubit);
    EXPECT_EQ(m_card->current()->objectName(), QStringLiteral("sharing-active"));
    EXPECT_EQ(m_card->current()->accessibleName(),
              QStringLiteral("Sharing your location for this delivery"));
    // The card follows the cubit's own change of state, since no refresh is run after the clock
    // moves.
    m_clock.advance(90s);
    EXPECT_EQ(m_card->current()->objectName(), QStringLiteral("sharing-sensor-failed"));
    EXPECT_TRUE(m_card->isVisible());
}

TEST_F(SharingStatusCardTest, StartSharingAsksConsentInTheSheetAndRecordsIt)
{
    // Nobody is in the consent fake yet, so this refresh stops at the consent obstacle.
    refresh(*m_cubit);
    ASSERT_EQ(m_card->current()->objectName(), QStringLiteral("sharing-needs-consent"));
    QTest::mouseClick(m_card->current()->findChild<CusButton *>(), Qt::LeftButton);
    LocationConsentSheet *sheet = nullptr;
    // The sheet need not exist as soon as the click returns, so it is looked for until it turns up
    // under the window.
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = m_root.window.findChild<LocationConsentSheet *>();
        return sheet != nullptr;
    }));
    EXPECT_EQ(sheet->notNowButton()->label(), QStringLiteral("Not now"));
    QTest::mouseClick(sheet->agreeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_cubit->state().is<LocationSharingActive>(); }));
    // Compares the whole set: the agent's user is recorded and nobody else.
    EXPECT_EQ(m_consent->users, QSet<QString>{QStringLiteral("u1")});
}

class SecureConsentStoreTest : public test::AppFixture
{
};

// Consent is kept as a JSON list of user ids under one key, so several people can share a device
// without answering for each other.
TEST_F(SecureConsentStoreTest, ConsentBelongsToTheUserWhoGaveIt)
{
    SecureConsentStore store;
    EXPECT_FALSE(test::runTask(store.hasConsented(QStringLiteral("u1"))));
    test::runTask(store.setConsented(QStringLiteral("u1")));
    EXPECT_TRUE(test::runTask(store.hasConsented(QStringLiteral("u1"))));
    EXPECT_FALSE(test::runTask(store.hasConsented(QStringLiteral("u2"))));
    test::runTask(store.setConsented(QStringLiteral("u2")));
    // A second yes from u1 adds no second entry, as the stored list below shows.
    test::runTask(store.setConsented(QStringLiteral("u1")));
    EXPECT_EQ(m_secure.value(SecureConsentStore::key()), QStringLiteral(R"(["u1","u2"])"));

    // The device-wide "yes" of earlier builds counts for nobody.
    m_secure.values()[SecureConsentStore::key().toStdString()] = "yes";
    EXPECT_FALSE(test::runTask(store.hasConsented(QStringLiteral("u1"))));
    // An empty user id has no consent either.
    EXPECT_FALSE(test::runTask(store.hasConsented(QString())));
}

}  // namespace
}  // namespace vorna
