/*
 * Drives the merchant's home page against a scripted HTTP server and checks both what the widgets
 * show and which requests are sent. The fixture signs in and scripts the answers to the page's
 * reads; open() then routes to the page and waits until its profile, credit, product and analytics
 * figures are in. From there a test scripts the next answer, clicks or launches a save, waits on
 * the cubit's state and then looks at the widgets and the recorded request bodies. Holding a
 * request lets a test examine the page while a save or read is still under way.
 */
#include "features/business/presentation/analytics/dealer_analytics_cubit.h"
#include "features/business/presentation/home/business_home_cubit.h"
#include "features/business/presentation/home/business_page.h"
#include "features/business/presentation/home/widgets/accepting_orders_card.h"
#include "features/business/presentation/home/widgets/home_nav_tile.h"
#include "features/business/presentation/home/widgets/in_house_rules_card.h"
#include "features/business/presentation/home/widgets/prices_section.h"
#include "features/business/presentation/home/widgets/setup_card.h"
#include "features/business/presentation/home/widgets/shortage_notice_card.h"
#include "features/business/presentation/home/widgets/today_stats_row.h"
#include "features/credit/api/reseller_accounts_tab.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/customers/customers_routes.h"
#include "features/customers/presentation/customers_page.h"
#include "features/stock/api/stock_brand_picker_request.h"

#include "core/frame/label_value_row.h"
#include "core/frame/save_status_bar.h"
#include "core/frame/setup_step_row.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/nav_bottom.h"
#include "core/network/api_service_v2.h"
#include "core/notifications/order_change_signal.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "features/business/presentation/company/company_details_edit_page.h"
#include "features/business/presentation/company/merchant_company_card.h"

#include "business_root.h"
#include "run_task.h"
#include "screen_reader.h"

#include <QAccessible>

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vorna {
namespace {

using nlohmann::ordered_json;
using test::ScriptedResponse;

// Both routes change the same profile: rules and company details are patched here, while the
// accepting switch, the prices and the shortage notice are patched on the offering path.
const QByteArray kProfilePath = "/v2/dealers/d1";
const QByteArray kOfferingPath = "/v2/dealers/d1/offering";

// Returns a fresh copy that a test can edit into the answer it needs. It carries neither a
// readiness block nor a shortage notice, so the page starts with the setup card hidden and the
// notice off.
ordered_json profileJson()
{
    return ordered_json::parse(R"({"_id": "d1", "displayName": "Gas Pasal",
        "inHouseRules": "Wear the uniform.",
        "offering": {"sellsFullCylinder": true, "sellsHalfCylinder": false,
                     "newCylinderPrice": 4500, "refillPrice": 1450, "nocPriceLimit": 1500,
                     "halfCylinderPrice": 800, "refillDiscount": 0, "deliveryCharge": 50},
        "operational": {"acceptingOrders": true}})");
}

QByteArray body(const ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

class BusinessHomeTest : public test::AppFixture
{
protected:
    // Scripts the reads before a page exists, since opening the page sends them. A test that needs
    // another answer replaces the script before it calls open().
    BusinessHomeTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_server.on("GET", kProfilePath, ScriptedResponse::json(200, body(profileJson())));
        m_server.on("GET", "/v2/dealers/d1/credit-accounts",
                    ScriptedResponse::json(200, R"({"items": [], "lentOutTotal": 3,
                        "lentAccounts": 2, "depositHeldTotal": 6000})"));
        // Only p1 counts as live: p2 carries the string "true" instead of a boolean, and the
        // products tile is expected to read "1 live".
        m_server.on("GET", "/v2/dealers/d1/products",
                    ScriptedResponse::json(200, R"({"products": [{"id": "p1", "isOnSale": true},
                        {"id": "p2", "isOnSale": "true"}]})"));
        // The day is worked out when the test runs, in Kathmandu's calendar, because the today row
        // shows the entry for the current date; a fixed date would leave it without the 4 orders
        // and Rs 6,200.
        const ordered_json analytics = {
            {"byDay", {{{"date", todayDateStringInKathmandu().toStdString()},
                        {"orderCount", 4},
                        {"revenue", 6200}}}}};
        m_server.on("GET", "/v2/dealers/d1/analytics", ScriptedResponse::json(200, body(analytics)));
    }

    // Returns null after recording a failure, because the fatal ASSERT macros cannot be used in a
    // function that returns a value. Callers therefore assert on the pointer before using it.
    BusinessPage *open()
    {
        m_root.root.open(kBusinessRoute.path());
        BusinessPage *page = m_root.top<BusinessPage>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // The figures come from separate requests that can finish in any order, so the end of the
        // profile's loading alone does not mean that the tiles and the today row have theirs.
        EXPECT_TRUE(test::waitUntil([&] {
            return !page->home().state().loading && page->home().state().lent &&
                   page->home().state().productCount &&
                   page->analytics().state().is<DealerAnalyticsLoaded>();
        }));
        test::AppRootStandIn::settle();
        return page;
    }

    // Compares the path without the query, which is recorded apart as rawQuery. The order of
    // arrival is kept, so index 1 is the second request sent and last() the newest.
    QList<test::RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<test::RecordedRequest> found;
        for (const test::RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    // Waits with the clock running, so that the refusal cue's pauses pass.
    bool waitWithClock(const std::function<bool()> &done)
    {
        // The condition is tested before the clock moves, so one that already holds uses no fake
        // time; each failed check adds 20 ms.
        return test::waitUntil([&] {
            if (done())
                return true;
            m_clock.advance(20ms);
            return false;
        });
    }

    // As a member of the derived fixture it is destroyed before the server and the clock of the
    // base, which its pages may still be using.
    test::BusinessRoot m_root;
};

TEST_F(BusinessHomeTest, TheHomeReadsItsFiguresAndAnOrderTickRepeatsOnlyTodayAndTheLentTile)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_server.requestCount("GET", kProfilePath), 1);
    const auto lent = requestsTo("GET", "/v2/dealers/d1/credit-accounts");
    ASSERT_EQ(lent.size(), 1);
    // The tile needs only the totals that come with the list, so it asks for a single account.
    EXPECT_EQ(lent[0].rawQuery, "aging=lent&page=1&limit=1");
    const auto analytics = requestsTo("GET", "/v2/dealers/d1/analytics");
    ASSERT_EQ(analytics.size(), 1);
    EXPECT_EQ(analytics[0].rawQuery, "range=weekly");

    EXPECT_EQ(page->nameText()->text(), QStringLiteral("Gas Pasal"));
    EXPECT_FALSE(page->nameBone()->isVisibleTo(page));
    EXPECT_TRUE(page->lentTile()->isVisible());
    // Joins three fields of the scripted answer: lentOutTotal 3, lentAccounts 2 and
    // depositHeldTotal 6000.
    EXPECT_EQ(page->lentTile()->subtitleText()->text(),
              QStringLiteral("3 cylinders with 2 customers · Rs 6,000 deposit held"));
    EXPECT_EQ(page->productsTile()->subtitleText()->text(), QStringLiteral("1 live"));
    EXPECT_EQ(page->todayStats()->ordersText()->text(), QStringLiteral("4"));
    EXPECT_EQ(page->todayStats()->valueText()->text(), QStringLiteral("Rs 6,200"));
    EXPECT_FALSE(page->setupCard()->isVisible());
    EXPECT_EQ(page->pricesSection()->rows().size(), 3u);
    EXPECT_EQ(page->rulesCard()->rulesText()->text(), QStringLiteral("Wear the uniform."));

    // The log is emptied so that the counts below cover only what the signal sets off, and the
    // cache is cleared so that a repeated read has to reach the server to be counted.
    m_server.clearRequests();
    ApiServiceV2::clearMemoryCache();
    OrderChangeSignal::notify();
    ASSERT_TRUE(test::waitUntil([&] {
        return requestsTo("GET", "/v2/dealers/d1/analytics").size() == 1 &&
               requestsTo("GET", "/v2/dealers/d1/credit-accounts").size() == 1;
    }));
    // Settling before the zero counts gives an unwanted profile or products read the chance to
    // show up; checked at once, the counts could pass too early.
    test::AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("GET", kProfilePath), 0);
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/products"), 0);
}

TEST_F(BusinessHomeTest, TheLentTileOpensTheCustomersPageOnTheLentAccounts)
{
    // The route has to be known before the tap, or there would be no customers page to open.
    addCustomersRoutes(m_root.root.routes);
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    page->lentTile()->tap();
    CustomersPage *customers = nullptr;
    // The assignment inside the condition keeps the page that ended the wait, so it need not be
    // looked up again.
    ASSERT_TRUE(
        test::waitUntil([&] { return (customers = m_root.top<CustomersPage>()) != nullptr; }));
    EXPECT_FALSE(customers->showsAllCustomers());
    // Waited for, not checked at once, since the filter may reach the tab after the page is on
    // top. It is the same aging=lent filter that the tile's own figures are read with.
    EXPECT_TRUE(test::waitUntil(
        [&] { return customers->resellerTab()->cubit().query().aging == QStringLiteral("lent"); }));
}

TEST_F(BusinessHomeTest, ItsControlsStandOnTheAccessibilityTreeAndTakeTabFocus)
{
    test::ScreenReader reader;
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    const QStringList faults = reader.readTree();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // A widget without an accessible interface gives an empty name and NoRole, so it fails the
    // comparison below instead of crashing the test on a null pointer.
    const auto named = [](QWidget *widget) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        return node ? std::pair(node->text(QAccessible::Name), node->role())
                    : std::pair(QString(), QAccessible::NoRole);
    };
    EXPECT_EQ(named(page->acceptingCard()->acceptSwitch()),
              std::pair(QStringLiteral("Accepting orders"), QAccessible::CheckBox));
    EXPECT_EQ(named(page->lentTile()), std::pair(QStringLiteral("Cylinders out"), QAccessible::Button));
    EXPECT_EQ(named(page->noticeCard()->noticeSwitch()).first, QStringLiteral("Gas shortage notice"));
    const std::vector<QWidget *> controls = {
        page->acceptingCard()->acceptSwitch(), page->lentTile(), page->productsTile(),
        page->customersTile(), page->rulesCard()->editButton(), page->pricesSection()->editButton(),
        page->noticeCard()->noticeSwitch()};
    // Tests the one bit, so wider policies such as Qt::StrongFocus, which include Tab, pass as
    // well.
    for (QWidget *control : controls)
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->metaObject()->className();
}

TEST_F(BusinessHomeTest, WithoutADealerNothingIsSentAndTheErrorCardShows)
{
    // Cleared before the page opens, and the page is opened by hand: open() waits for figures that
    // never arrive without a dealer.
    m_root.dealerId.clear();
    m_root.root.open(kBusinessRoute.path());
    BusinessPage *page = m_root.top<BusinessPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->home().state().errorCode.has_value(); }));
    test::AppRootStandIn::settle();
    EXPECT_NE(page->readState()->errorCard(), nullptr);
    // The placeholder stays because no profile came to supply a name.
    EXPECT_TRUE(page->nameBone()->isVisibleTo(page));
    // Looks only at dealer paths, so requests that do not depend on a dealer may still be sent.
    for (const test::RecordedRequest &request : m_server.requests())
        EXPECT_FALSE(request.path.startsWith("/v2/dealers/")) << request.path.constData();
}

TEST_F(BusinessHomeTest, ASwitchPressedDuringASlowPricesSaveWaitsAndSendsTheNewPrices)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    ordered_json saved = profileJson();
    saved["offering"]["refillPrice"] = 1500;
    m_server.hold("PATCH", kOfferingPath);
    // Answers with the offering and switch value it was sent, so the final profile shows what the
    // last request carried. Had the switch sent the old 1450, the check for 1500 at the end would
    // fail.
    m_server.onRequest("PATCH", kOfferingPath, [saved](const test::RecordedRequest &request) {
        ordered_json answer = saved;
        const ordered_json sent = ordered_json::parse(request.body.toStdString());
        answer["offering"] = sent["offering"];
        answer["operational"]["acceptingOrders"] = sent["acceptingOrders"];
        return ScriptedResponse::json(200, body(answer));
    });
    // A copy, so the page's own profile keeps 1450 until the save is answered.
    DealerProfileModel edited = *page->home().state().profile;
    edited.refillPrice = 1500;
    // Started without waiting for its end, since its request is held; the next wait makes sure the
    // request has reached the server before the switch is pressed.
    launch(page->home().savePrices(edited));
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    // The price save shows no progress: the switch is still there to press.
    EXPECT_FALSE(page->acceptingCard()->acceptSwitch()->disabled());
    QTest::mouseClick(page->acceptingCard()->acceptSwitch(), Qt::LeftButton);
    test::AppRootStandIn::settle();
    EXPECT_EQ(page->home().state().offeringStatus, SaveStatus::saving);
    // Still one request: the switch's save is queued behind the price save and not sent beside it.
    EXPECT_EQ(requestsTo("PATCH", kOfferingPath).size(), 1);
    m_server.releaseHeld();
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->home().state().offeringStatus == SaveStatus::idle; }));
    const auto patches = requestsTo("PATCH", kOfferingPath);
    ASSERT_EQ(patches.size(), 2);
    const ordered_json second = ordered_json::parse(patches[1].body.toStdString());
    // The second body holds both changes: the price from the first save and the switch turned from
    // true to false.
    EXPECT_EQ(second["offering"]["refillPrice"], 1500);
    EXPECT_EQ(second["acceptingOrders"], false);
    EXPECT_EQ(page->home().state().profile->refillPrice, 1500);
    EXPECT_FALSE(page->home().state().profile->acceptingOrders);
}

TEST_F(BusinessHomeTest, AFailedSwitchKeepsTheProfileAndRetrySendsTheWantedValue)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(422, R"({"error": {"code": "x"}})"));
    QTest::mouseClick(page->acceptingCard()->acceptSwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("PATCH", kOfferingPath) == 1; }));
    ASSERT_TRUE(waitWithClock(
        [&] { return page->home().state().offeringStatus == SaveStatus::failed; }));
    // The switch is back at true, the value in the profile, because the refused change was never
    // taken into it.
    EXPECT_TRUE(page->acceptingCard()->acceptSwitch()->value());
    EXPECT_EQ(page->acceptingCard()->statusBar()->args().status, SaveStatus::failed);

    ordered_json off = profileJson();
    off["operational"]["acceptingOrders"] = false;
    // Replaces the 422 before the retry is pressed, so the second PATCH succeeds.
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(200, body(off)));
    QTest::mouseClick(page->acceptingCard()->statusBar()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->home().state().offeringStatus == SaveStatus::idle; }));
    const auto patches = requestsTo("PATCH", kOfferingPath);
    ASSERT_EQ(patches.size(), 2);
    // The retry has to remember the value wanted, false, since by now both the profile and the
    // switch say true.
    EXPECT_EQ(ordered_json::parse(patches[1].body.toStdString())["acceptingOrders"], false);
    test::AppRootStandIn::settle();
    EXPECT_FALSE(page->acceptingCard()->acceptSwitch()->value());
}

TEST_F(BusinessHomeTest, TheNoticeShowsAtOnceRollsBackAloneAndRetrySendsTheFailedNotice)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    ShortageNoticeCard *card = page->noticeCard();
    ordered_json on = profileJson();
    // A null reason stands for none chosen; the card is then expected to ask for one, with no chip
    // selected.
    on["operational"]["shortageNotice"] = {{"on", true}, {"reason", nullptr}, {"customText", ""}};
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(200, body(on)));
    QTest::mouseClick(card->noticeSwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->home().state().noticeStatus == SaveStatus::idle &&
                     page->home().state().profile->shortageNotice.on; }));
    // Compared as exact text, so the order of the keys counts, and the missing reason must be sent
    // as an explicit null.
    EXPECT_EQ(requestsTo("PATCH", kOfferingPath).last().body,
              R"({"shortageNotice":{"on":true,"reason":null,"customText":""}})");
    test::AppRootStandIn::settle();
    EXPECT_EQ(card->subtitleText()->text(), QStringLiteral("On — pick a reason below"));
    for (CusFilterChip *chip : card->chips())
        EXPECT_FALSE(chip->value());

    // Holding the request opens a gap between the press and the failure, in which the chip must
    // already show as selected.
    m_server.hold("PATCH", kOfferingPath);
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(500, "{}"));
    QTest::mouseClick(card->chips()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    test::AppRootStandIn::settle();
    // Shown before the answer.
    EXPECT_TRUE(card->chips()[1]->value());
    EXPECT_EQ(page->home().state().noticeStatus, SaveStatus::saving);
    m_server.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo("PATCH", kOfferingPath).size() == 2; }));
    ASSERT_TRUE(waitWithClock(
        [&] { return page->home().state().noticeStatus == SaveStatus::failed; }));
    // Only the failed change is undone: the reason is empty again, while "on", saved by the
    // earlier request, stays true.
    EXPECT_FALSE(page->home().state().profile->shortageNotice.reason.has_value());
    EXPECT_TRUE(page->home().state().profile->shortageNotice.on);

    // The answer to the retry: the second chip's reason is "truck", as the body checked below
    // shows.
    on["operational"]["shortageNotice"]["reason"] = "truck";
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(200, body(on)));
    test::AppRootStandIn::settle();
    QTest::mouseClick(card->statusBar()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->home().state().noticeStatus == SaveStatus::idle; }));
    // The profile no longer holds the reason after the rollback, so the retry must send the notice
    // kept from the failed attempt.
    EXPECT_EQ(requestsTo("PATCH", kOfferingPath).last().body,
              R"({"shortageNotice":{"on":true,"reason":"truck","customText":""}})");
}

TEST_F(BusinessHomeTest, AReadThatStartedBeforeASaveNeverReplacesItsAnswer)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    // Without this the quiet refresh could be served from memory, and no request would arrive to
    // be held.
    ApiServiceV2::clearMemoryCache();
    m_server.hold("GET", kProfilePath);
    launch(page->home().refreshQuietly());
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    // The save starts and finishes while the older read is still held, so the read's answer, which
    // has no notice, comes last.
    ordered_json on = profileJson();
    on["operational"]["shortageNotice"] = {{"on", true}, {"reason", nullptr}, {"customText", ""}};
    m_server.on("PATCH", kOfferingPath, ScriptedResponse::json(200, body(on)));
    QTest::mouseClick(page->noticeCard()->noticeSwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->home().state().noticeStatus == SaveStatus::idle &&
                     page->home().state().profile->shortageNotice.on; }));
    // Nothing reports that an answer was dropped, so there is no condition to wait for and a fixed
    // pause follows. If the old answer were used, the notice would be off again.
    m_server.releaseHeld();
    // The stale answer arrives and is dropped.
    QTest::qWait(300);
    test::AppRootStandIn::settle();
    EXPECT_TRUE(page->home().state().profile->shortageNotice.on);
    // The tour's replay is offered while the home exists.
    EXPECT_TRUE(replayTourFromSlot(BusinessPage::tourId()));
}

TEST_F(BusinessHomeTest, RulesOfBlanksSaveEmptyAndShowThatNoneAreSet)
{
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    ordered_json cleared = profileJson();
    cleared["inHouseRules"] = "";
    m_server.on("PATCH", kProfilePath, ScriptedResponse::json(200, body(cleared)));
    InHouseRulesCard *card = page->rulesCard();
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    ASSERT_TRUE(card->isEditing());
    EXPECT_EQ(card->editor()->text(), QStringLiteral("Wear the uniform."));
    card->editor()->setText(QStringLiteral("   "));
    QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !card->isEditing(); }));
    // The three blanks are trimmed before sending, so the body holds an empty string. With empty
    // rules the card shows its standard sentence instead of a blank space.
    EXPECT_EQ(requestsTo("PATCH", kProfilePath).last().body, R"({"inHouseRules":""})");
    test::AppRootStandIn::settle();
    EXPECT_EQ(card->rulesText()->text(), QStringLiteral("This merchant hasn't set any rules yet."));
}

TEST_F(BusinessHomeTest, TheSetupCardPutsTheDealersStepsFirstAndBrandsAsksTheStockTab)
{
    ordered_json profile = profileJson();
    profile["readiness"] = ordered_json::parse(R"({"ready": false, "steps": [
        {"key": "owner", "by": "platform", "done": true},
        {"key": "serviceArea", "by": "platform"},
        {"key": "prices", "by": "merchant", "done": true},
        {"key": "brands", "by": "merchant"},
        {"key": "district", "by": "platform", "done": true}]})");
    m_server.on("GET", kProfilePath, ScriptedResponse::json(200, body(profile)));
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    SetupCard *setup = page->setupCard();
    ASSERT_TRUE(setup->isVisible());
    // Owner, prices and district are done; a step without a "done" field counts as not done.
    EXPECT_EQ(setup->progressText()->text(), QStringLiteral("3 of 5 done"));
    std::vector<QString> keys;
    for (SetupStepRow *row : setup->rows())
        keys.push_back(row->args().stepKey);
    // The merchant's steps move to the front and each group keeps the server's order, so prices
    // and brands come before owner, serviceArea and district.
    EXPECT_EQ(keys, (std::vector<QString>{"prices", "brands", "owner", "serviceArea", "district"}));
    // Row 0 is prices, which is already done and so has nothing to open. Row 3 is serviceArea, an
    // open step that falls to the platform, hence its hint.
    EXPECT_FALSE(setup->rows()[0]->isTappable());
    EXPECT_EQ(setup->rows()[3]->args().hint, QStringLiteral("Vorna does this"));

    // The request is a value shared beyond this page, so it is set to false first to prove that
    // the press raised it, and again afterwards so that it does not stay raised.
    stockBrandPickerRequest().setValue(false);
    QTest::mouseClick(setup->rows()[1], Qt::LeftButton);
    EXPECT_TRUE(stockBrandPickerRequest().value());
    stockBrandPickerRequest().setValue(false);

    // Not ready: the home tab coming forward reads the profile again, quietly.
    m_server.clearRequests();
    ApiServiceV2::clearMemoryCache();
    // Moves to another tab first, so that setting 0 is a real change to the home tab.
    NavBottom::activeTab().setValue(1);
    NavBottom::activeTab().setValue(0);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("GET", kProfilePath) == 1; }));
    // The active tab is also shared state; clearing it keeps this test's choice from reaching the
    // next one.
    NavBottom::activeTab().setValue(std::nullopt);
}

TEST_F(BusinessHomeTest, ThePhoneStepOpensTheCompanyEditorAndItsReturnReadsTheProfileAgain)
{
    // With a single step the phone row is row 0, whatever the order of the steps.
    ordered_json profile = profileJson();
    profile["readiness"] = ordered_json::parse(R"({"ready": false, "steps": [
        {"key": "contactPhone", "by": "merchant"}]})");
    m_server.on("GET", kProfilePath, ScriptedResponse::json(200, body(profile)));
    BusinessPage *page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->setupCard()->rows().size(), 1u);
    QTest::mouseClick(page->setupCard()->rows()[0], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_root.top<CompanyDetailsEditPage>() != nullptr; }));
    CompanyDetailsEditPage *editor = m_root.top<CompanyDetailsEditPage>();
    // The editor loads its own card, so its fields are read only after loaded() is true.
    ASSERT_TRUE(test::waitUntil([&] { return editor->card()->loaded(); }));
    EXPECT_EQ(editor->card()->field(MerchantCompanyCard::name)->text(), QStringLiteral("Gas Pasal"));
    // A saved change shows on the home once the editor closes.
    profile["displayName"] = "Gas Pasal Ltd";
    m_server.on("PATCH", kProfilePath, ScriptedResponse::json(200, body(profile)));
    // The later GET must carry the new name too, because the home reads the profile again when the
    // editor closes. The test types only a phone and an email, so the name can come only from the
    // server.
    m_server.on("GET", kProfilePath, ScriptedResponse::json(200, body(profile)));
    editor->card()->setEditing(true);
    editor->card()->field(MerchantCompanyCard::phone)->setText(QStringLiteral("9841000001"));
    editor->card()->field(MerchantCompanyCard::email)->setText(QStringLiteral("a@b.np"));
    // Runs the save to its end before the editor is popped, so the home's new read comes after the
    // change.
    test::runTask(editor->card()->save());
    ASSERT_EQ(m_server.requestCount("PATCH", kProfilePath), 1);
    m_root.root.navigator->pop();
    ASSERT_TRUE(test::waitUntil([&] {
        return page->home().state().profile &&
               page->home().state().profile->displayName == QStringLiteral("Gas Pasal Ltd");
    }));
}

}  // namespace
}  // namespace vorna
