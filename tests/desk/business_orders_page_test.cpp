// The dealer's desk driven as a dealer drives it: the real page, holders and repositories
// against the fake server.
#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/views/business_orders_page.h"
#include "features/desk/api/desk_fleet.h"
#include "features/desk/presentation/views/desk_order_detail_sheet.h"
#include "features/desk/presentation/views/desk_tab_body.h"
#include "features/desk/presentation/views/settle_bottom_sheet.h"
#include "features/desk/presentation/views/unpaid_by_staff_bar.h"
#include "features/desk/presentation/widgets/complete_delivery_sheet.h"
#include "features/desk/presentation/widgets/correct_order_bottom_sheet.h"
#include "features/desk/presentation/widgets/eta_picker_bottom_sheet.h"
#include "features/desk/presentation/widgets/sheet_pick_row.h"
#include "features/desk/presentation/widgets/staff_picker_bottom_sheet.h"
#include "features/order/api/cancel_reason_bottom_sheet.h"

#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"

#include "desk_root.h"
#include "screen_reader.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// A test fills m_book or scripts m_server first and then opens the desk, because opening already
// reads the orders. After that it drives the page by clicks or through the accessibility tree, and
// checks both what the desk shows and what reached the server.
class BusinessOrdersPageTest : public DeskPageTest
{
protected:
    BusinessOrdersPage *openDesk()
    {
        m_root->open(QStringLiteral("/BusinessOrdersPage"));
        auto *desk = page<BusinessOrdersPage>();
        EXPECT_TRUE(desk);
        // Loading and initial are ruled out instead of asking for loaded, so a tab whose read
        // failed also ends the wait. The test with a failing tab depends on this.
        EXPECT_TRUE(waitUntil([desk] {
            const DealerOrderListState &state = desk->orders().state();
            return std::all_of(state.tabs.begin(), state.tabs.end(), [](const DealerOrderTab &t) {
                return t.status != DealerOrderListStatus::loading &&
                       t.status != DealerOrderListStatus::initial;
            });
        }));
        AppRootStandIn::settle();
        return desk;
    }
    // Clicks the button of action on the card of row in the shown tab.
    void clickAction(BusinessOrdersPage *desk, int row, DealerOrderAction action)
    {
        // The row counts within the tab the bar has current, so a test that wants another tab must
        // switch to it first.
        DeskTabBody *body = desk->tabBody(desk->tabBar()->currentIndex());
        // A failed ASSERT leaves only this helper. The calling test runs on, so its later checks
        // may fail as a consequence.
        ASSERT_LT(row, body->rows()->rowCount());
        PagedListView *list = body->list();
        const QModelIndex index = list->model()->index(row, 0);
        // visualRect is in viewport coordinates, so the card has to be scrolled into view before
        // its rectangle can be clicked.
        list->scrollTo(index);
        // The click is aimed by geometry: cards() places the action within the card's rectangle,
        // and the mouse event goes to the list's viewport at the centre of that place.
        const QRect rect =
            body->cards()->actionRect(body->rows()->at(row), list->visualRect(index), action);
        // An empty rectangle means the card has no place for this action. A disabled action still
        // has one, which the offline test needs to be able to press it.
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        AppRootStandIn::settle();
    }
    // Waits for at least count posts since the test began, not since the last call, so a second
    // post on the same path needs count 2. A test that must rule out extra posts checks
    // requestCount itself.
    bool waitForPost(const QByteArray &path, int count = 1)
    {
        return waitUntil(
            [this, path, count] { return m_server.requestCount("POST", path) >= count; });
    }
};

TEST_F(BusinessOrdersPageTest, TheDeskReachesTheOldestOfManyOngoingOrdersByScrolling)
{
    addOrders("placed", 120);
    addOrders("delivered", 4);
    BusinessOrdersPage *desk = openDesk();
    // The titles give the full totals before anything is scrolled, so they do not hang on how many
    // rows the list has been scrolled to.
    EXPECT_EQ(desk->tabBar()->tabText(0), u"Ongoing (120)");
    EXPECT_EQ(desk->tabBar()->tabText(1), u"Completed (4)");
    PagedListView *list = desk->tabBody(0)->list();
    // Each pass jumps to the maximum of that moment. Rows that arrive push the maximum further
    // down, so the jump is repeated until all 120 are there, with events processed in between to
    // let the list react.
    ASSERT_TRUE(waitUntil([&] {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        return desk->tabBody(0)->rows()->rowCount() == 120;
    }));
    // Rows count from 0, so row 119 is the last of the 120. The end footer shows that the list
    // expects no further page.
    EXPECT_EQ(desk->tabBody(0)->rows()->at(119).id, u"placed-119");
    EXPECT_EQ(list->footerStatus(), PagingFooterStatus::end);
}

TEST_F(BusinessOrdersPageTest, ATabThatFailsLeavesTheOtherTabsAndTheirCounts)
{
    addOrders("placed", 3);
    // Only the read of this one status fails. It has to be set before the desk opens, as the tabs
    // are read then.
    m_book.failing.insert(QStringLiteral("cancelled"));
    BusinessOrdersPage *desk = openDesk();
    EXPECT_EQ(desk->tabBody(0)->rows()->rowCount(), 3);
    EXPECT_EQ(desk->tabBar()->tabText(0), u"Ongoing (3)");
    // A tab without a successful read shows its bare name. A "(0)" here would claim that there are
    // no cancelled orders.
    EXPECT_EQ(desk->tabBar()->tabText(2), u"Cancelled");
    EXPECT_TRUE(desk->tabBody(2)->body()->error().has_value());
    // The completed tab was read and holds nothing, so it shows the empty view, while the failed
    // tab beside it carries an error.
    EXPECT_TRUE(desk->tabBody(1)->emptyView());
}

TEST_F(BusinessOrdersPageTest, AnUntouchedCancelSheetPostsTheFirstDealerReasonAndReloadsOnce)
{
    addOrders("placed", 1);
    // The prefix also covers the transition path below the order. The reply leaves m_book as it
    // is, so the reload still finds the order placed.
    m_server.onPathPrefix("POST", "/v2/orders/placed-0", [](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"_id": "placed-0", "status": "cancelled"})");
    });
    BusinessOrdersPage *desk = openDesk();
    // Taken after the desk has opened, so the reads of the opening are not counted as part of the
    // reload.
    const int reads = orderReads();
    clickAction(desk, 0, DealerOrderAction::cancel);
    auto *reasons = sheet<CancelReasonBottomSheet>();
    ASSERT_TRUE(reasons);
    // No reason is chosen and no note typed before confirming, so the body checked below shows the
    // sheet's own defaults.
    QTest::mouseClick(reasons->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForPost("/v2/orders/placed-0/transition"));
    EXPECT_EQ(lastPost("/v2/orders/placed-0/transition")->body,
              R"({"to":"cancelled","reasonCode":"out_of_stock","note":""})");
    // One reload of the three tabs for the change, not two.
    ASSERT_TRUE(waitUntil([&] { return orderReads() == reads + 3; }));
    // Reaching the right count does not rule out a late second reload. If reads was 3, the wait
    // ends at 6, and another reload within these 50 ms would bring it to 9.
    QTest::qWait(50);
    EXPECT_EQ(orderReads(), reads + 3);
}

TEST_F(BusinessOrdersPageTest, DispatchOffersActiveStaffAndTheirUsualSendsNoVehicle)
{
    addOrders("accepted", 1);
    // The reply says out_for_delivery but m_book keeps the order accepted. The reload therefore
    // brings the same card back, and the loop can dispatch it a second time.
    m_server.onPathPrefix("POST", "/v2/orders/accepted-0", [](const RecordedRequest &) {
        return ScriptedResponse::json(200,
                                      R"({"_id": "accepted-0", "status": "out_for_delivery"})");
    });
    BusinessOrdersPage *desk = openDesk();
    // The round without a vehicle comes first, so a truck chosen earlier cannot be what fills the
    // body.
    for (const bool truck : {false, true}) {
        SCOPED_TRACE(truck);
        const int reads = orderReads();
        clickAction(desk, 0, DealerOrderAction::dispatch);
        // The picker is waited for, not expected at once, since the members come from a server
        // read.
        ASSERT_TRUE(waitUntil([this] { return sheet<StaffPickerBottomSheet>() != nullptr; }));
        auto *picker = sheet<StaffPickerBottomSheet>();
        // The invited member cannot be picked.
        ASSERT_EQ(picker->memberRows().size(), 1u);
        // Chip 3 is the truck. When no chip is pressed, the body leaves the vehicle field out
        // altogether instead of sending an empty one.
        if (truck)
            QTest::mouseClick(picker->vehicleChips()[3], Qt::LeftButton);
        QTest::mouseClick(picker->memberRows()[0], Qt::LeftButton);
        // The post count runs on across both rounds, so the truck round has to wait for the second
        // post; waiting for one would be met by the first round's.
        ASSERT_TRUE(waitForPost("/v2/orders/accepted-0/transition", truck ? 2 : 1));
        EXPECT_EQ(lastPost("/v2/orders/accepted-0/transition")->body,
                  truck ? R"({"to":"out_for_delivery","assignedToUserId":"u7","vehicle":"truck"})"
                        : R"({"to":"out_for_delivery","assignedToUserId":"u7"})");
        ASSERT_TRUE(waitUntil([this] { return !sheet<StaffPickerBottomSheet>(); }));
        // The change's reload has come back before the card is used again.
        ASSERT_TRUE(waitUntil([this, desk, reads] {
            // Three more reads only show that the requests arrived. The tab must also be loaded
            // with its row back, or the next click could land on a list that is still changing.
            return orderReads() >= reads + 3 &&
                   desk->orders().state().tab(OrderTabGroup::ongoing).isLoaded() &&
                   desk->tabBody(0)->rows()->rowCount() == 1;
        }));
        AppRootStandIn::settle();
    }
    // The picker opened twice but the members were read once, so the desk reuses the first answer.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/members"), 1);
}

// A step refused because the order already moved on (an earlier press whose answer was
// lost) reloads the desk, which then shows the order where it stands.
TEST_F(BusinessOrdersPageTest, AStepRefusedAsMovedOnReloadsTheDeskOnce)
{
    addOrders("accepted", 1);
    m_server.onPathPrefix("POST", "/v2/orders/accepted-0", [this](const RecordedRequest &) {
        // The order moves on in the book before the refusal is sent, so the reload that follows
        // finds the new status. It is the only order, hence front().
        m_book.orders.front()["status"] = "out_for_delivery";
        return ScriptedResponse::json(409, R"({"error": {"code": "orderInvalidTransition"}})");
    });
    BusinessOrdersPage *desk = openDesk();
    const int reads = orderReads();
    clickAction(desk, 0, DealerOrderAction::dispatch);
    ASSERT_TRUE(waitUntil([this] { return sheet<StaffPickerBottomSheet>() != nullptr; }));
    QTest::mouseClick(sheet<StaffPickerBottomSheet>()->memberRows()[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        const SnackPanel *snack = currentSnackBar(desk);
        return snack && snack->message() ==
                            u"This order has already moved on. Refresh to see its latest status.";
    }));
    ASSERT_TRUE(waitUntil([&] {
        // The refusal itself carries no status, so outForDelivery on the card can only come from
        // the reload.
        return orderReads() == reads + 3 &&
               desk->orders().state().tab(OrderTabGroup::ongoing).isLoaded() &&
               desk->tabBody(0)->rows()->rowCount() == 1 &&
               desk->tabBody(0)->rows()->at(0).status == OrderStatus::outForDelivery;
    }));
    // Leaves time for a second reload, or a repeat of the refused post, to show up before both are
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(orderReads(), reads + 3);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/accepted-0/transition"), 1);
}

// A double click on Accept opens one time sheet and sends one transition; a press on the
// card while that transition runs does nothing, and once it ended the next press runs.
TEST_F(BusinessOrdersPageTest, AnOrderTakesOneActionAtATime)
{
    addOrders("placed", 1);
    m_server.on("POST", "/v2/orders/placed-0/transition",
                ScriptedResponse::json(200, R"({"_id": "placed-0", "status": "accepted"})"));
    // The answer is kept back until releaseHeld, which keeps the transition running for as long as
    // the test needs to press again.
    m_server.hold("POST", "/v2/orders/placed-0/transition");
    BusinessOrdersPage *desk = openDesk();
    // Counts over all top-level windows, because sheet() hands back a single sheet and would not
    // reveal a second one. A closed sheet can still be in the widget tree, so isClosed leaves it
    // out.
    const auto etaSheets = [] {
        int open = 0;
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            for (const auto *eta : window->findChildren<EtaPickerBottomSheet *>())
                open += VornaSheet::enclosing(eta)->isClosed() ? 0 : 1;
        }
        return open;
    };
    // Both clicks are sent before the test looks for a sheet. The second must be swallowed by the
    // action the first one started.
    clickAction(desk, 0, DealerOrderAction::accept);
    clickAction(desk, 0, DealerOrderAction::accept);
    ASSERT_TRUE(waitUntil([this] { return sheet<EtaPickerBottomSheet>() != nullptr; }));
    AppRootStandIn::settle();
    EXPECT_EQ(etaSheets(), 1);
    QTest::mouseClick(sheet<EtaPickerBottomSheet>()->acceptButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [this] { return m_server.requestCount("POST", "/v2/orders/placed-0/transition") == 1; }));
    ASSERT_TRUE(waitUntil([this] { return !sheet<EtaPickerBottomSheet>(); }));
    AppRootStandIn::settle();
    // The time sheet is gone but its post is still held, so the order counts as busy and this
    // press opens nothing.
    clickAction(desk, 0, DealerOrderAction::accept);
    EXPECT_EQ(etaSheets(), 0);

    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] {
        const SnackPanel *snack = currentSnackBar(desk);
        return snack && snack->message() == l10n::actionCompleted(desk);
    }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/placed-0/transition"), 1);
    // The message alone is not taken as the end of the action. The next press waits until no
    // launched work is left, or it could still be ignored as a second one.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    AppRootStandIn::settle();
    // The scripted answer did not touch m_book, so the reloaded order is still placed and offers
    // Accept again.
    ASSERT_EQ(desk->tabBody(0)->rows()->at(0).status, OrderStatus::placed);
    clickAction(desk, 0, DealerOrderAction::accept);
    EXPECT_TRUE(waitUntil([&] { return etaSheets() == 1; }));
}

TEST_F(BusinessOrdersPageTest, ACorrectionFromTheDetailSheetKeepsTheReturnedBrand)
{
    // The brand handed out (b1) differs from the one returned (b2), so a correction that mixed up
    // or dropped the returned brand would show in the body.
    m_book.orders.push_back(orderJson("o1", "accepted",
                                      {{"lines",
                                        {{{"kind", "refill_exchange"},
                                          {"brandId", "b1"},
                                          {"qty", 2},
                                          {"returnedBrandId", "b2"},
                                          {"brandNameSnapshot", "Nepal Gas"}},
                                         {{"kind", "delivery_fee"}, {"lineTotal", 50}}}}}));
    m_server.on("POST", "/v2/orders/o1/correct",
                ScriptedResponse::json(200, R"({"_id": "o1", "status": "accepted"})"));
    BusinessOrdersPage *desk = openDesk();
    desk->openDetail(desk->tabBody(0)->rows()->at(0));
    AppRootStandIn::settle();
    auto *detail = sheet<DeskOrderDetailSheet>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->correctLink());
    QTest::mouseClick(detail->correctLink(), Qt::LeftButton);
    AppRootStandIn::settle();
    auto *correct = sheet<CorrectOrderBottomSheet>();
    ASSERT_TRUE(correct);
    // Only the quantity is edited, from 2 to 3. The text is set on the line edit inside the form
    // field.
    correct->quantityField()->findChild<QLineEdit *>()->setText(QStringLiteral("3"));
    QTest::mouseClick(correct->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForPost("/v2/orders/o1/correct"));
    // The body carries the refill line with its returned brand. The delivery fee line and the
    // brand's name snapshot are not sent back.
    EXPECT_EQ(
        lastPost("/v2/orders/o1/correct")->body,
        R"({"lines":[{"kind":"refill_exchange","brandId":"b1","qty":3,"returnedBrandId":"b2"}]})");
    // The detail sheet closes after the correction.
    ASSERT_TRUE(waitUntil([this] {
        // A closed sheet may not have left the widget tree yet, so either being gone or being
        // closed will do.
        auto *open = sheet<DeskOrderDetailSheet>();
        return !open || VornaSheet::enclosing(open)->isClosed();
    }));
}

// Two hand-overs of one amount on one day, the second after another delivery, carry two keys;
// the retry of a refused one keeps its key, also once the UTC day has turned.
TEST_F(BusinessOrdersPageTest, EachHandOverHasItsOwnKeyAndARetryKeepsIt)
{
    // The running total collected so far, shared by both handlers below. The unsettled amount
    // stays at 500, so this total is what tells two equal hand-overs of one day apart.
    qint64 collected = 500;
    m_server.onRequest("GET", "/v2/dealers/d1/cash/unsettled", [&](const RecordedRequest &) {
        const ordered_json ram = {{"agentUserId", "u7"},
                                  {"name", "Ram"},
                                  {"unsettled", 500},
                                  {"trips", 2},
                                  {"collected", collected}};
        return ScriptedResponse::json(200, ordered_json{{"items", {ram}}}.dump().c_str());
    });
    int settlements = 0;
    m_server.onRequest("POST", "/v2/dealers/d1/cash/settlements", [&](const RecordedRequest &) {
        // The second post is refused before the total grows. The total goes from 500 to 1000 with
        // the first post, stays there through the refusal and reaches 1500 only with the third.
        if (++settlements == 2)
            return ScriptedResponse::json(503, R"({"error": {"code": "serviceUnavailable"}})");
        // Recorded; Ram delivers once more and holds 500 again before the desk reads back.
        collected += 500;
        return ScriptedResponse::json(200, R"({"unsettled": 0})");
    });
    BusinessOrdersPage *desk = openDesk();
    // openDesk waits for the order tabs only, so the cash read behind this bar needs its own wait.
    ASSERT_TRUE(waitUntil([desk] { return desk->unpaidBar()->chips().size() == 1u; }));
    // One whole hand-over: chip, confirm, post, sheet gone. A refused post is counted too, so
    // count is the number of tries so far, not of successes.
    const auto settleOnce = [&](int count) {
        QTest::mouseClick(desk->unpaidBar()->chips()[0], Qt::LeftButton);
        AppRootStandIn::settle();
        auto *confirm = sheet<SettleBottomSheet>();
        ASSERT_TRUE(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForPost("/v2/dealers/d1/cash/settlements", count));
        ASSERT_TRUE(waitUntil([this] { return !sheet<SettleBottomSheet>(); }));
        AppRootStandIn::settle();
    };
    // Gives the key of the settlement post at index, counted from 0 in order of arrival. The reads
    // of unsettled cash have another path and do not shift the index.
    const auto keyOf = [this](int index) {
        QList<RecordedRequest> posts;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/dealers/d1/cash/settlements")
                posts << request;
        }
        return QString::fromStdString(
            ordered_json::parse(posts[index].body.toStdString()).at("idempotencyKey"));
    };
    // Read before the clock moves, so all the expected keys name the day of the first two tries,
    // in UTC.
    const QString today = m_clock.now().toUTC().toString(u"yyyy-MM-dd");
    settleOnce(1);
    // The next hand-over must start from the new total of 1000. Started from the old state, it
    // would carry the first key again.
    ASSERT_TRUE(waitUntil([desk] {
        const auto *loaded = std::get_if<CashUnsettledLoaded>(&desk->cash().state());
        return loaded && loaded->items.size() == 1u && loaded->items[0].collected == 1000;
    }));
    AppRootStandIn::settle();
    settleOnce(2);  // refused: the next tap retries this hand-over
    // A full day always lands on the next UTC date, so a key built afresh for the third try would
    // differ from the second one.
    m_clock.advance(std::chrono::hours(24));
    settleOnce(3);
    // The key joins agent, amount, UTC day and collected total. The first ends in 500 and the
    // second in 1000, though agent, amount and day are the same; the third repeats the second in
    // full.
    EXPECT_EQ(keyOf(0), u"settle:u7:500:" + today + u":500");
    EXPECT_EQ(keyOf(1), u"settle:u7:500:" + today + u":1000");
    EXPECT_EQ(keyOf(2), keyOf(1));
}

// A fleet the test fills: it records what the desk asks of it.
class FakeDeskFleet final : public DeskFleet
{
public:
    void refresh() override { ++refreshes; }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    // An order without an entry gives no badge at all, not an empty one, and its card keeps its
    // plain height.
    std::optional<DeskFleetBadge> badgeFor(const QString &orderId) const override
    {
        if (!badges.contains(orderId))
            return std::nullopt;
        return DeskFleetBadge{.icon = {.name = QStringLiteral("two_wheeler")},
                              .text = badges.value(orderId)};
    }
    // The desk shows its map button by this answer, so one badge is enough to bring the button up.
    bool hasDeliveries() const override { return !badges.isEmpty(); }
    void openMap(QWidget *) override { ++mapsOpened; }
    // Replaces the whole set and then emits changed. Tests must fill badges through here, because
    // a direct write would not tell the desk to look again.
    void load(QHash<QString, QString> next)
    {
        badges = std::move(next);
        Q_EMIT changed();
    }

    int refreshes = 0;
    int mapsOpened = 0;
    bool paused = false;
    QHash<QString, QString> badges;
};

TEST_F(BusinessOrdersPageTest, TheFleetGivesBadgesAndTheMapButtonAndRestsWhileMinimised)
{
    addOrders("out_for_delivery", 2);
    // Only borrowed: make hands the fleet over in a unique_ptr, and this pointer lets the test
    // look at it while its owner keeps it.
    FakeDeskFleet *fleet = nullptr;
    DeskFleetSource source{.make = [&fleet](const QString &dealerId, QWidget *) {
        EXPECT_EQ(dealerId, u"d1");
        auto made = std::make_unique<FakeDeskFleet>();
        fleet = made.get();
        return made;
    }};
    // Must be provided before the desk opens, since the fleet is expected to exist as soon as
    // openDesk returns.
    ProviderScope::of(&m_root->window).provide(&source);
    BusinessOrdersPage *desk = openDesk();
    ASSERT_TRUE(fleet);
    EXPECT_EQ(fleet->refreshes, 1);
    ASSERT_TRUE(desk->mapButton());
    // The button is there from the start but stays hidden while the fleet has no deliveries.
    EXPECT_FALSE(desk->mapButton()->isVisibleTo(desk));
    EXPECT_EQ(desk->mapButton()->objectName(), u"open-fleet-map");

    DeskTabBody *body = desk->tabBody(0);
    // The height of a card without a badge, measured before loading. Afterwards the first card
    // must be taller than this and the second exactly as tall.
    const int plain = body->list()->visualRect(body->list()->model()->index(0, 0)).height();
    fleet->load({{QStringLiteral("out_for_delivery-0"), QStringLiteral("Live · 4 min away")}});
    AppRootStandIn::settle();
    EXPECT_TRUE(desk->mapButton()->isVisibleTo(desk));
    EXPECT_GT(body->list()->visualRect(body->list()->model()->index(0, 0)).height(), plain);
    EXPECT_EQ(body->list()->visualRect(body->list()->model()->index(1, 0)).height(), plain);
    QTest::mouseClick(desk->mapButton(), Qt::LeftButton);
    EXPECT_EQ(fleet->mapsOpened, 1);

    // Minimising the window must pause the fleet and restoring it must resume it, without the page
    // being closed in between.
    m_root->window.showMinimized();
    AppRootStandIn::settle();
    EXPECT_TRUE(fleet->paused);
    m_root->window.showNormal();
    AppRootStandIn::settle();
    EXPECT_FALSE(fleet->paused);
    // The source is a local of this test while the window belongs to the fixture, so it is taken
    // out of the scope before it goes away.
    ProviderScope::of(&m_root->window).remove<DeskFleetSource>();
}

TEST_F(BusinessOrdersPageTest, OfflineOnlyCompleteDeliveryCannotBePressed)
{
    addOrders("arrived", 1);
    // This changes only the reported connection. m_server still answers, so the order is read and
    // its card can be pressed.
    m_connectivity.setOnline(false);
    BusinessOrdersPage *desk = openDesk();
    ASSERT_TRUE(waitUntil([desk] { return !desk->connectivity()->isOnline(); }));
    AppRootStandIn::settle();
    clickAction(desk, 0, DealerOrderAction::completeDelivery);
    EXPECT_FALSE(sheet<CompleteDeliverySheet>());
    // A press on the disabled button must not fall through to the card either, which would open
    // the detail sheet.
    EXPECT_FALSE(sheet<DeskOrderDetailSheet>());
    desk->openDetail(desk->tabBody(0)->rows()->at(0));
    AppRootStandIn::settle();
    auto *detail = sheet<DeskOrderDetailSheet>();
    ASSERT_TRUE(detail);
    // The comparison works both ways: completing the delivery must be disabled, and each other
    // button on the sheet must stay enabled.
    for (const auto &[action, button] : detail->actionButtons())
        EXPECT_EQ(button->args().disabled, action == DealerOrderAction::completeDelivery);
}

// A screen reader finds every card's actions on the tree by the names the card shows, in the
// language shown: the press that opens the card, then its link and buttons.
TEST_F(BusinessOrdersPageTest, EachCardOffersItsActionsByNameOnTheAccessibilityTree)
{
    addOrders("placed", 1);
    addOrders("accepted", 1);
    addOrders("arrived", 1);
    // Made before the desk, so it is already there for the accessibility events of the opening.
    ScreenReader reader;
    BusinessOrdersPage *desk = openDesk();
    m_root->window.show();
    AppRootStandIn::settle();
    const QStringList faults = reader.readTree() + reader.takeEventFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const QString press = QAccessibleActionInterface::pressAction();
    // The lists are compared with their order, so a name in the wrong place fails as well as a
    // missing one.
    const struct
    {
        const char *id;
        QStringList english;
        QStringList nepali;
    } cards[] = {
        {"placed-0",
         {press, u"Correct order"_s, u"Accept"_s, u"Cancel"_s},
         {press, u"अर्डर सच्याउनुहोस्"_s, u"स्वीकार गर्नुहोस्"_s, u"रद्द गर्नुहोस्"_s}},
        {"accepted-0",
         {press, u"Correct order"_s, u"Prepare"_s, u"Dispatch"_s, u"Cancel"_s},
         {press, u"अर्डर सच्याउनुहोस्"_s, u"तयार गर्नुहोस्"_s, u"पठाउनुहोस्"_s, u"रद्द गर्नुहोस्"_s}},
        {"arrived-0",
         {press, u"Complete delivery"_s, u"Failed"_s},
         {press, u"डेलिभरी पूरा गर्नुहोस्"_s, u"असफल"_s}},
    };
    for (const bool nepali : {false, true}) {
        // The language changes while the desk is open, so the names must follow without the page
        // being opened again.
        if (nepali) {
            m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
            AppRootStandIn::settle();
        }
        for (const auto &card : cards) {
            SCOPED_TRACE(card.id);
            QAccessibleInterface *node = cardNode(desk->tabBody(0), QString::fromLatin1(card.id));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->role(), QAccessible::ListItem);
            EXPECT_EQ(node->text(QAccessible::Name), u"ORD-"_s + QString::fromLatin1(card.id));
            ASSERT_NE(node->actionInterface(), nullptr);
            EXPECT_EQ(node->actionInterface()->actionNames(), nepali ? card.nepali : card.english);
        }
    }
    // The keyboard's card is the focused node the focus event names.
    PagedListView *list = desk->tabBody(0)->list();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // Down moves from row 0 to row 1, so child 1 must report the focus and child 0 must have lost
    // it.
    QTest::keyClick(list, Qt::Key_Down);
    AppRootStandIn::settle();
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(list)->child(1);
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(list)->child(0)->state().focused);
    // The tree is read again because the language change and the key press came after the first
    // reading.
    const QStringList after = reader.readTree() + reader.takeEventFaults();
    EXPECT_TRUE(after.isEmpty()) << after.join(u'\n').toStdString();
}

// Pressing a card's actions through the tree takes the click's road: the cancel sheet and its
// write, the detail sheet for the card's own press, one acceptance at a time.
TEST_F(BusinessOrdersPageTest, PressingACardsActionsOnTheTreeActsAsTheirClick)
{
    // Two orders keep the parts apart: placed-1 is cancelled with an immediate answer, while the
    // held transition belongs to placed-0 alone.
    addOrders("placed", 2);
    m_server.on("POST", "/v2/orders/placed-1/transition",
                ScriptedResponse::json(200, R"({"_id": "placed-1", "status": "cancelled"})"));
    m_server.on("POST", "/v2/orders/placed-0/transition",
                ScriptedResponse::json(200, R"({"_id": "placed-0", "status": "accepted"})"));
    m_server.hold("POST", "/v2/orders/placed-0/transition");
    ScreenReader reader;
    BusinessOrdersPage *desk = openDesk();
    DeskTabBody *ongoing = desk->tabBody(0);

    cardNode(ongoing, u"placed-1"_s)->actionInterface()->doAction(u"Cancel"_s);
    AppRootStandIn::settle();
    auto *reasons = sheet<CancelReasonBottomSheet>();
    ASSERT_TRUE(reasons);
    QTest::mouseClick(reasons->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForPost("/v2/orders/placed-1/transition"));
    EXPECT_EQ(lastPost("/v2/orders/placed-1/transition")->body,
              R"({"to":"cancelled","reasonCode":"out_of_stock","note":""})");
    ASSERT_TRUE(waitUntil([this] { return !sheet<CancelReasonBottomSheet>(); }));
    // The cancellation has to end completely before the acceptance starts, so its reload does not
    // run into the next presses.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    AppRootStandIn::settle();

    // A second press while the first acceptance is on its way opens nothing more.
    const auto accept = [&] {
        // The node is looked up for each press and not kept, since the list may have been reloaded
        // since the last one.
        QAccessibleInterface *node = cardNode(ongoing, u"placed-0"_s);
        ASSERT_NE(node, nullptr);
        node->actionInterface()->doAction(u"Accept"_s);
        AppRootStandIn::settle();
    };
    accept();
    ASSERT_TRUE(waitUntil([this] { return sheet<EtaPickerBottomSheet>() != nullptr; }));
    QTest::mouseClick(sheet<EtaPickerBottomSheet>()->acceptButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [this] { return m_server.requestCount("POST", "/v2/orders/placed-0/transition") == 1; }));
    ASSERT_TRUE(waitUntil([this] { return !sheet<EtaPickerBottomSheet>(); }));
    AppRootStandIn::settle();
    // The first transition is still held here, so this press must be dropped, the same as a click
    // would be.
    accept();
    EXPECT_FALSE(sheet<EtaPickerBottomSheet>());
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    AppRootStandIn::settle();
    // Checked after all launched work has ended, which shows that the second press was dropped and
    // not queued for later.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/placed-0/transition"), 1);

    // A name the card does not offer does nothing; its own press opens its detail.
    QAccessibleInterface *card = cardNode(ongoing, u"placed-0"_s);
    ASSERT_NE(card, nullptr);
    // Dispatch belongs to accepted orders and this one is placed, so the name is known to the desk
    // but not offered by this card.
    card->actionInterface()->doAction(u"Dispatch"_s);
    AppRootStandIn::settle();
    EXPECT_FALSE(sheet<StaffPickerBottomSheet>());
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet<DeskOrderDetailSheet>());
    const QStringList faults = reader.readTree() + reader.takeEventFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Offline, "Complete delivery" is neither pressable on the card nor offered on the tree; it
// comes back with the connection.
TEST_F(BusinessOrdersPageTest, OfflineTheTreeOffersNoCompleteDelivery)
{
    addOrders("arrived", 1);
    m_connectivity.setOnline(false);
    BusinessOrdersPage *desk = openDesk();
    ASSERT_TRUE(waitUntil([desk] { return !desk->connectivity()->isOnline(); }));
    AppRootStandIn::settle();
    const QString press = QAccessibleActionInterface::pressAction();
    QAccessibleInterface *card = cardNode(desk->tabBody(0), u"arrived-0"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->actionInterface()->actionNames(), (QStringList{press, u"Failed"_s}));
    // Leaving the name out of the list is not enough: asking for it by name must do nothing
    // either.
    card->actionInterface()->doAction(u"Complete delivery"_s);
    AppRootStandIn::settle();
    EXPECT_FALSE(sheet<CompleteDeliverySheet>());

    m_connectivity.setOnline(true);
    // The wrapper looks at the connection once per period on the test's clock. Moving the clock by
    // one period brings that check about without real waiting.
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([desk] { return desk->connectivity()->isOnline(); }));
    AppRootStandIn::settle();
    card = cardNode(desk->tabBody(0), u"arrived-0"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->actionInterface()->actionNames(),
              (QStringList{press, u"Complete delivery"_s, u"Failed"_s}));
    // The same request that did nothing offline now opens the sheet, so the earlier silence came
    // from the connection and not from a wrong name.
    card->actionInterface()->doAction(u"Complete delivery"_s);
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet<CompleteDeliverySheet>());
}

}  // namespace
}  // namespace vorna::test
