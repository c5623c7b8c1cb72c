/*
 * Drives the agent's home page, and in two tests its cubits alone, against a scripted server and
 * checks both what is shown and what is sent. The fixture signs in and scripts default answers; a
 * test replaces the ones it needs, opens the page through its route, then clicks or taps and polls
 * until the state changes. Duty and vehicle share one server path, so an answer scripted for that
 * path serves both. Answers must be scripted before the step that asks for them, and the memory
 * cache emptied where a second read has to reach the server.
 */
#include "features/agent/presentation/agent_home_page.h"
#include "features/agent/presentation/agent_vehicle_cubit.h"
#include "features/agent/presentation/duty_cubit.h"
#include "features/agent/presentation/widgets/agent_home_tile.h"
#include "features/agent/presentation/widgets/duty_card.h"
#include "features/agent/presentation/widgets/vehicle_picker_sheet.h"
#include "features/loyalty/api/daily_reward_section.h"
#include "features/tracking/api/delivery_vehicle_look.h"

#include "core/frame/new_sale_card.h"
#include "core/frame/save_status_bar.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/kit/kit_text.h"

#include "core/navigation/core_routes.h"
#include "duty_root.h"
#include "run_task.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vorna {
namespace {

using test::ScriptedResponse;

// Read with GET and changed with PATCH. The on-duty flag and the vehicle are fields of this one
// document.
const QByteArray kDutyPath = "/v2/me/duty";

class AgentHomeTest : public test::AppFixture
{
protected:
    // The defaults are chosen for their edge cases: a vehicle word the app does not know, no
    // onDuty field, rules text padded with spaces and an empty cash position.
    AgentHomeTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_server.on("GET", kDutyPath, ScriptedResponse::json(200, R"({"vehicle": "scooter"})"));
        m_server.on(
            "GET", "/v2/dealers/d1",
            ScriptedResponse::json(200, R"({"inHouseRules": "  Call before you come.  "})"));
        m_server.on("GET", "/v2/orders", ScriptedResponse::json(200, R"({"items": []})"));
        m_server.on("GET", "/v2/me/cash-position", ScriptedResponse::json(200, "{}"));
    }

    // Returns once the duty read has ended in success or in error. The other reads of the page may
    // still be running, so tests that look at the vehicle, the rules or the reward wait for those
    // themselves. The checks are EXPECT because a fatal gtest assertion cannot be used in a
    // function that returns a value.
    AgentHomePage *open()
    {
        m_root.root.open(kAgentHomeRoute.path());
        AgentHomePage *page = m_root.top<AgentHomePage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(test::waitUntil([&] {
            return page->duty().state().is<DutyLoaded>() || page->duty().state().is<DutyError>();
        }));
        test::AppRootStandIn::settle();
        return page;
    }
    // Bodies of the PATCH requests in the order recorded. The path is not checked, so duty and
    // vehicle changes would both appear here.
    QList<QByteArray> patches() const
    {
        QList<QByteArray> bodies;
        for (const test::RecordedRequest &request : m_server.requests()) {
            if (request.method == "PATCH")
                bodies.append(request.body);
        }
        return bodies;
    }

    test::DutyRoot m_root;
};

TEST_F(AgentHomeTest, AnEmptyDutyDocumentReadsOnDutyAndAnUnknownVehicleAsksForOne)
{
    DutyCubit duty;
    // A missing onDuty counts as on duty; only a value of the wrong type, as in the next step, is
    // an error.
    m_server.on("GET", kDutyPath, ScriptedResponse::json(200, "{}"));
    test::runTask(duty.load());
    ASSERT_TRUE(duty.state().is<DutyLoaded>());
    EXPECT_TRUE(duty.state().as<DutyLoaded>()->onDuty);

    // Without this the second load could be answered with the "{}" kept from the first one.
    ApiServiceV2::clearMemoryCache();
    m_server.on("GET", kDutyPath, ScriptedResponse::json(200, R"({"onDuty": "no"})"));
    test::runTask(duty.load());
    EXPECT_TRUE(duty.state().is<DutyError>());

    AgentVehicleCubit vehicle;
    // Unlike a malformed flag, an unknown vehicle word still loads, with no vehicle set.
    m_server.on("GET", kDutyPath, ScriptedResponse::json(200, R"({"vehicle": "scooter"})"));
    test::runTask(vehicle.load());
    ASSERT_TRUE(vehicle.state().is<AgentVehicleLoaded>());
    EXPECT_FALSE(vehicle.state().as<AgentVehicleLoaded>()->vehicle.has_value());
}

TEST_F(AgentHomeTest, TheDailyRewardIsTheLastItemAfterTheVehicleTile)
{
    m_server.on("GET", kDutyPath, ScriptedResponse::json(200, "{}"));
    m_server.on("GET", "/v2/me/loyalty",
                ScriptedResponse::json(200, R"({"dailyReward":{"points":5,"claimedToday":false}})"));
    AgentHomePage *page = open();
    auto *reward = page->findChild<DailyRewardSection *>();
    ASSERT_NE(reward, nullptr);
    // The loyalty read is not part of what open() waits for, so the section may still have no
    // height here and its position would mean nothing.
    ASSERT_TRUE(test::waitUntil([reward] { return reward->height() > 0; }));
    test::AppRootStandIn::settle();
    EXPECT_GT(reward->y(), page->vehicleTile()->y());
}

TEST_F(AgentHomeTest, AFailedSwitchShowsThePreviousFlagAndRetrySendsTheWantedOne)
{
    m_server.on("GET", kDutyPath, ScriptedResponse::json(200, "{}"));
    AgentHomePage *page = open();
    DutyCard *card = page->dutyCard();
    ASSERT_TRUE(card->dutySwitch()->value());
    // Scripted after the page has loaded and before the click, so only the change is refused.
    m_server.on("PATCH", kDutyPath, ScriptedResponse::json(500, "{}"));
    QTest::mouseClick(card->dutySwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return page->duty().state().is<DutyFailed>(); }));
    test::AppRootStandIn::settle();
    // The wanted value was false, but after the refusal the switch and the subtitle show the last
    // confirmed flag, true.
    EXPECT_TRUE(card->dutySwitch()->value());
    EXPECT_EQ(card->subtitleText()->text(), QStringLiteral("New deliveries will reach you"));
    EXPECT_EQ(card->statusBar()->args().status, SaveStatus::failed);
    // Replaces the 500, so the retry is the request that succeeds.
    m_server.on("PATCH", kDutyPath, ScriptedResponse::json(200, R"({"onDuty": false})"));
    QTest::mouseClick(card->statusBar()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto *loaded = page->duty().state().as<DutyLoaded>();
        return loaded && !loaded->onDuty;
    }));
    // One body from the click and one from the retry. The retry repeats the wanted false and not
    // the true that the switch had gone back to.
    EXPECT_EQ(patches(), (QList<QByteArray>{R"({"onDuty":false})", R"({"onDuty":false})"}));
    EXPECT_FALSE(card->dutySwitch()->value());
}

// Changes made while one is on its way show at once and are not sent alongside it: after its
// answer only the latest wanted value goes, when it differs from what was sent.
TEST_F(AgentHomeTest, OneChangeIsSentAtATimeAndTheLatestWantedAfterIt)
{
    // Every case first sends false, then applies the values of meanwhile while that request is
    // held. With {true, false} the last value equals what was sent, so nothing follows; with
    // {false, true} it differs, so one more PATCH carries true.
    const struct
    {
        const char *name;
        std::vector<bool> meanwhile;
        QList<QByteArray> patches;
    } cases[] = {
        {"none", {}, {R"({"onDuty":false})"}},
        {"back to what was sent", {true, false}, {R"({"onDuty":false})"}},
        {"on again", {false, true}, {R"({"onDuty":false})", R"({"onDuty":true})"}},
    };
    // Echoes the body, so the confirmed flag is the one just sent, whichever PATCH is being
    // answered.
    m_server.onRequest("PATCH", kDutyPath, [](const test::RecordedRequest &request) {
        return ScriptedResponse::json(200, request.body);
    });
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // patches() reads the whole request log, so each case has to start with an empty one.
        m_server.clearRequests();
        DutyCubit duty;
        m_server.hold("PATCH", kDutyPath);
        // Launched and not run to its end, because its answer is held until releaseHeld() below.
        launch(duty.toggle(false));
        ASSERT_TRUE(test::waitUntil([&] { return patches().size() == 1; }));
        for (const bool wanted : testCase.meanwhile) {
            launch(duty.toggle(wanted));
            // The state already carries the newest wanted value although no request for it has
            // been sent.
            ASSERT_TRUE(duty.state().is<DutySaving>());
            EXPECT_EQ(duty.state().as<DutySaving>()->wanted, wanted);
        }
        m_server.releaseHeld();
        ASSERT_TRUE(test::waitUntil([&] { return duty.state().is<DutyLoaded>(); }));
        // The cubit lives for one pass of the loop, so the launched toggles are given time to
        // finish before it is destroyed and before the requests are compared.
        test::waitUntil([] { return launchedRunning() == 0; });
        EXPECT_EQ(patches(), testCase.patches);
        const bool latest = testCase.meanwhile.empty() ? false : testCase.meanwhile.back();
        EXPECT_EQ(duty.state().as<DutyLoaded>()->onDuty, latest);
    }
}

TEST_F(AgentHomeTest, TheVehicleShowsAtOnceAndGoesBackSilentlyWhenRefused)
{
    AgentHomePage *page = open();
    // The vehicle is loaded apart from the duty state that open() waits for.
    ASSERT_TRUE(test::waitUntil([&] { return page->vehicleTile()->isVisible(); }));
    EXPECT_EQ(page->vehicleTile()->title(), QStringLiteral("How do you usually deliver?"));
    QTest::mouseClick(page->vehicleTile(), Qt::LeftButton);
    VehiclePickerSheet *sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = m_root.root.window.findChild<VehiclePickerSheet *>();
        return sheet != nullptr;
    }));
    m_server.on("PATCH", kDutyPath, ScriptedResponse::json(500, "{}"));
    // Holding the refusal leaves a moment in which the new label can be seen before the answer
    // arrives.
    m_server.hold("PATCH", kDutyPath);
    QTest::mouseClick(sheet->row(DeliveryVehicle::truck), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    EXPECT_EQ(page->vehicleTile()->title(), vehicleLabel(page, DeliveryVehicle::truck));
    m_server.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] {
        return page->vehicleTile()->title() == QStringLiteral("How do you usually deliver?");
    }));
    // A single body: the refused change is not sent again, and it names the vehicle without the
    // duty flag.
    EXPECT_EQ(patches(), QList<QByteArray>{R"({"vehicle":"truck"})"});
}

TEST_F(AgentHomeTest, HeaderRulesTilesAndTheTourReplaySlotFollowTheIdentity)
{
    // The identity reads this member through a callback, so it has to be set before the page is
    // built.
    m_root.name = QStringLiteral("  Hari Thapa  ");
    AgentHomePage *page = open();
    ASSERT_NE(page->nameText(), nullptr);
    EXPECT_EQ(page->nameText()->text(), QStringLiteral("Hari Thapa"));
    EXPECT_EQ(page->customersTile(), nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->rulesText()->text() == QStringLiteral("Call before you come."); }));
    EXPECT_EQ(page->cashCollectedText()->text(), QStringLiteral("Rs 0"));
    EXPECT_TRUE(replayTourFromSlot(AgentHomePage::tourId()));
    m_root.root.navigator->pop();
    // The clock only moves when told to, so each poll advances it to let the closing of the page
    // run on.
    ASSERT_TRUE(test::waitUntil([&] {
        m_clock.advance(100ms);
        return m_root.top<AgentHomePage>() == nullptr;
    }));
    // Objects given to deleteLater() are destroyed here, so the slot is asked after the page is
    // really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(replayTourFromSlot(AgentHomePage::tourId()));

    // A name of spaces alone is empty once trimmed, so no name text is built at all.
    m_root.name = QStringLiteral("   ");
    m_root.capabilities = {QStringLiteral("canViewCustomerLedger")};
    page = open();
    EXPECT_EQ(page->nameText(), nullptr);
    ASSERT_NE(page->customersTile(), nullptr);
    EXPECT_EQ(page->customersTile()->objectName(), QStringLiteral("agent-customers-tile"));
}

TEST_F(AgentHomeTest, TheCustomersTileOpensTheCustomersPageWithoutAFilter)
{
    // Starts with a value, so that an empty one at the end proves the route was built and passed
    // nothing.
    std::any extra = QStringLiteral("unset");
    m_root.root.routes.add(kCustomersRoute.path(),
                           [&extra](const RouteState &state, QWidget *page) {
                               extra = state.extra;
                               return new QWidget(page);
                           });
    m_root.capabilities = {QStringLiteral("canViewCustomerLedger")};
    AgentHomePage *page = open();
    ASSERT_NE(page->customersTile(), nullptr);
    page->customersTile()->tap();
    test::AppRootStandIn::settle();
    EXPECT_EQ(m_root.root.navigator->locations().last(), kCustomersRoute.path());
    EXPECT_FALSE(extra.has_value()) << "the reseller list opens on All";
}

TEST_F(AgentHomeTest, NewSaleOpensTheTillAndTheHomeReloadsWhenItCloses)
{
    m_root.root.routes.add(QStringLiteral("/CounterSalePage"),
                           [](const RouteState &, QWidget *page) { return new QWidget(page); });
    AgentHomePage *page = open();
    auto *card = page->findChild<NewSaleCard *>();
    ASSERT_NE(card, nullptr);
    // Taken before the tap, to show that opening the till reads nothing and closing it does.
    const int dutyReads = m_server.requestCount("GET", kDutyPath);
    card->tap();
    test::AppRootStandIn::settle();
    EXPECT_EQ(m_root.root.navigator->locations().last(), u"/CounterSalePage");
    EXPECT_EQ(m_server.requestCount("GET", kDutyPath), dutyReads);

    // The reload may read the memory cache: empty it to see the reload ask.
    ApiServiceV2::clearMemoryCache();
    m_root.root.navigator->pop();
    EXPECT_TRUE(
        test::waitUntil([&] { return m_server.requestCount("GET", kDutyPath) > dutyReads; }));
}

}  // namespace
}  // namespace vorna
