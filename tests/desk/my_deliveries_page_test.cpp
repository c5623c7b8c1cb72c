// The delivery staff's page and the shortage report against the fake server.
#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/cubit/my_cash_position_cubit.h"
#include "features/desk/presentation/views/deliveries/my_deliveries_page.h"
#include "features/desk/presentation/views/desk_order_detail_sheet.h"
#include "features/desk/presentation/views/desk_tab_body.h"
#include "features/desk/presentation/widgets/complete_delivery_sheet.h"
#include "features/desk/presentation/widgets/report_issue_bottom_sheet.h"

#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include "desk_root.h"

#include <QLineEdit>

namespace vorna::test {
namespace {

// Runs the delivery staff's page as a signed-in agent: the orders assigned to them, the actions
// each card offers, the cash they owe and the shortage report. The fixture answers the cash
// position and any POST on an order, while the order book filters the lists by the assigned user.
// A test stores its orders first, then opens the page, and reaches the report through the order's
// detail sheet. Since lists, cash and posts finish on their own, tests wait for each result before
// reading it.
class MyDeliveriesPageTest : public DeskPageTest
{
protected:
    MyDeliveriesPageTest()
    {
        // The base has already signed in as the owner; this replaces the role before any page is
        // opened.
        signInAs("delivery");
        m_server.on("GET", "/v2/me/cash-position",
                    ScriptedResponse::json(200, R"({"unsettled": 1})"));
        m_server.onPathPrefix("POST", "/v2/orders/", [](const RecordedRequest &request) {
            // Splitting "/v2/orders/arrived-0/issue" at the slashes gives an empty part first, so
            // the order id is at index 3.
            const QByteArray id = request.path.split('/').value(3);
            return ScriptedResponse::json(200, R"({"_id": ")" + id + R"(", "status": "arrived"})");
        });
    }
    // Waits for the ongoing tab only. The other tabs and the cash position load separately, so a
    // test that reads those waits for them itself.
    MyDeliveriesPage *openDeliveries()
    {
        m_root->open(QStringLiteral("/MyDeliveriesPage"));
        auto *deliveries = page<MyDeliveriesPage>();
        EXPECT_TRUE(deliveries);
        EXPECT_TRUE(waitUntil([deliveries] {
            return deliveries->orders().state().tab(OrderTabGroup::ongoing).isLoaded();
        }));
        AppRootStandIn::settle();
        return deliveries;
    }
    // Takes the path a user takes: the card's detail sheet, then its report link. Callers check
    // the result for null before using it.
    ReportIssueBottomSheet *openReport(MyDeliveriesPage *deliveries, int row)
    {
        EXPECT_LT(row, deliveries->tabBody(0)->rows()->rowCount());
        // A failed EXPECT does not stop the function, so the range is tested again before the row
        // is read.
        if (row >= deliveries->tabBody(0)->rows()->rowCount())
            return nullptr;
        deliveries->openDetail(deliveries->tabBody(0)->rows()->at(row));
        AppRootStandIn::settle();
        auto *detail = sheet<DeskOrderDetailSheet>();
        EXPECT_TRUE(detail && detail->reportIssueLink());
        QTest::mouseClick(detail->reportIssueLink(), Qt::LeftButton);
        AppRootStandIn::settle();
        return sheet<ReportIssueBottomSheet>();
    }
};

TEST_F(MyDeliveriesPageTest, TheStaffSeeTheirOwnOrdersWithTheRoadActionsAndWhatTheyOwe)
{
    // Two orders belong to the signed-in agent and two to somebody else; the latter must appear
    // neither in the rows nor in the tab's count.
    addOrders("arrived", 1, {{"assignedToUserId", "u1"}});
    addOrders("out_for_delivery", 1, {{"assignedToUserId", "u1"}});
    addOrders("arrived", 2, {{"assignedToUserId", "u5"}});
    MyDeliveriesPage *deliveries = openDeliveries();
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.path == "/v2/orders") {
            // The closing ampersand makes the match exact, so that an id such as u10 would not
            // pass for u1.
            EXPECT_TRUE(request.rawQuery.contains("&assignedTo=u1&")) << request.rawQuery.data();
        }
    }
    EXPECT_EQ(deliveries->tabBar()->tabText(0), u"Ongoing (2)");
    DeskTabBody *ongoing = deliveries->tabBody(0);
    ASSERT_EQ(ongoing->rows()->rowCount(), 2);
    const QRect row = ongoing->list()->visualRect(ongoing->list()->model()->index(0, 0));
    const OrderV2Model &arrived = ongoing->rows()->at(0);
    // An empty rectangle means the card does not offer that action: an order that has arrived
    // cannot be marked so again, but can be completed.
    EXPECT_TRUE(
        ongoing->cards()->actionRect(arrived, row, DealerOrderAction::markArrived).isEmpty());
    EXPECT_FALSE(
        ongoing->cards()->actionRect(arrived, row, DealerOrderAction::completeDelivery).isEmpty());
    // The cash position comes by a request of its own and may arrive after the orders, so the bar
    // is checked only once it is in.
    ASSERT_TRUE(waitUntil([deliveries] {
        const auto &cash = deliveries->cash().state();
        return cash && cash->unsettled == 1;
    }));
    AppRootStandIn::settle();
    EXPECT_TRUE(deliveries->owedBar()->isVisibleTo(deliveries));
    EXPECT_EQ(deliveries->owedBar()->text(), u"You owe the business: Rs 1");
}

TEST_F(MyDeliveriesPageTest, AShortageReportSendsWholeRupeesAndRefusesAFraction)
{
    addOrders("arrived", 1, {{"assignedToUserId", "u1"}});
    MyDeliveriesPage *deliveries = openDeliveries();

    // Counted before the report is sent, so that the reload it causes can be told from the reads
    // of the opening.
    const int reads = m_server.requestCount("GET", "/v2/orders");
    ReportIssueBottomSheet *report = openReport(deliveries, 0);
    ASSERT_TRUE(report);
    QTest::mouseClick(report->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return lastPost("/v2/orders/arrived-0/issue"); }));
    // Sent untouched, the form reports a cylinder shortage with an empty note and no amount at
    // all.
    EXPECT_EQ(lastPost("/v2/orders/arrived-0/issue")->body,
              R"({"type":"cylinder_shortage","note":""})");
    // The old sheet must be gone before another is opened, because sheets are looked up by type.
    ASSERT_TRUE(waitUntil([this] { return !sheet<ReportIssueBottomSheet>(); }));
    // The report's success reloads the list; the card is used again once it is back.
    ASSERT_TRUE(waitUntil([this, deliveries, reads] {
        return m_server.requestCount("GET", "/v2/orders") >= reads + 3 &&
               deliveries->tabBody(0)->rows()->rowCount() == 1;
    }));
    AppRootStandIn::settle();

    report = openReport(deliveries, 0);
    ASSERT_TRUE(report);
    // Clicked twice on purpose: a second click keeps the type chosen and does not switch it off.
    QTest::mouseClick(report->cashChip(), Qt::LeftButton);
    QTest::mouseClick(report->cashChip(), Qt::LeftButton);
    EXPECT_EQ(report->type(), u"cash_shortage");
    QLineEdit *amount = report->amountField()->findChild<QLineEdit *>();
    // A fraction, a negative and a word are each refused with the message at the field, and the
    // sheet stays open for another try.
    for (const char *refused : {"12.5", "-3", "abc"}) {
        amount->setText(QString::fromUtf8(refused));
        QTest::mouseClick(report->submitButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        EXPECT_EQ(report->amountField()->errorText(), u"Enter a valid amount") << refused;
        EXPECT_TRUE(sheet<ReportIssueBottomSheet>());
    }
    // The spaces are dropped and the amount goes out as the number 250, not as text.
    amount->setText(QStringLiteral(" 250 "));
    report->noteField()->findChild<QLineEdit *>()->setText(QStringLiteral("paid 3600"));
    QTest::mouseClick(report->submitButton(), Qt::LeftButton);
    // Waits for the count to reach two, since the first report is already there and would satisfy
    // a search for the last post.
    ASSERT_TRUE(waitUntil(
        [this] { return m_server.requestCount("POST", "/v2/orders/arrived-0/issue") == 2; }));
    EXPECT_EQ(lastPost("/v2/orders/arrived-0/issue")->body,
              R"({"type":"cash_shortage","amount":250,"note":"paid 3600"})");
}

TEST_F(MyDeliveriesPageTest, NothingOwedHidesTheBarAndTheReportLinkFollowsTheStatus)
{
    // Replaces the fixture's answer of 1 and has to be set before the page opens and asks for it.
    m_server.on("GET", "/v2/me/cash-position", ScriptedResponse::json(200, R"({"unsettled": 0})"));
    addOrders("delivered", 1, {{"assignedToUserId", "u1"}});
    addOrders("cancelled", 1, {{"assignedToUserId", "u1"}});
    MyDeliveriesPage *deliveries = openDeliveries();
    // The cancelled order is read below, and its tab may still be loading when the ongoing one is
    // done.
    ASSERT_TRUE(waitUntil([deliveries] {
        return deliveries->orders().state().tab(OrderTabGroup::cancelled).isLoaded();
    }));
    EXPECT_FALSE(deliveries->owedBar()->isVisibleTo(deliveries));
    const OrderV2Model delivered =
        deliveries->orders().state().forTab(OrderTabGroup::completed).front();
    const OrderV2Model cancelled =
        deliveries->orders().state().forTab(OrderTabGroup::cancelled).front();
    // The status alone differs between the two orders: a shortage can still be reported after
    // delivery, but not on a cancelled order.
    EXPECT_TRUE(DeskOrderDetailSheet::offersShortageReport(delivered));
    EXPECT_FALSE(DeskOrderDetailSheet::offersShortageReport(cancelled));
}

TEST(ReportIssueAmountTest, WholeRupeesInEitherScriptOrNothing)
{
    // Validity and amount are separate results: empty text is valid with no amount, "0" is valid
    // with an amount of zero, and "12.5" is invalid. "500.0" passes because its fraction is zero,
    // and "1e400" is refused as it exceeds what a double can hold.
    const struct
    {
        const char *text;
        bool valid;
        std::optional<qint64> amount;
    } cases[] = {{"", true, {}},       {"  ", true, {}},     {"500", true, 500},
                 {" 250 ", true, 250}, {"500.0", true, 500}, {"२५०", true, 250},
                 {"0", true, 0},       {"12.5", false, {}},  {"-3", false, {}},
                 {"abc", false, {}},   {"1e400", false, {}}};
    for (const auto &row : cases) {
        const auto read = ReportIssueBottomSheet::readAmount(QString::fromUtf8(row.text));
        EXPECT_EQ(read.valid, row.valid) << row.text;
        EXPECT_EQ(read.amount, row.amount) << row.text;
    }
}

// The staff's cards offer the road's actions on the accessibility tree by their names, and
// pressing them there acts as their click does: the step posted, the code sheet opened.
TEST_F(MyDeliveriesPageTest, TheRoadActionsAreOnTheTreeAndPressingThemActs)
{
    addOrders("arrived", 1, {{"assignedToUserId", "u1"}});
    addOrders("out_for_delivery", 1, {{"assignedToUserId", "u1"}});
    MyDeliveriesPage *deliveries = openDeliveries();
    DeskTabBody *ongoing = deliveries->tabBody(0);
    const QString press = QAccessibleActionInterface::pressAction();
    QAccessibleInterface *onTheWay = cardNode(ongoing, QStringLiteral("out_for_delivery-0"));
    ASSERT_NE(onTheWay, nullptr);
    // The comparison covers the order as well: the general press comes first, then the card's own
    // actions under their visible names.
    EXPECT_EQ(onTheWay->actionInterface()->actionNames(),
              (QStringList{press, QStringLiteral("Correct order"), QStringLiteral("Arrived"),
                           QStringLiteral("Complete delivery"), QStringLiteral("Failed")}));
    onTheWay->actionInterface()->doAction(QStringLiteral("Arrived"));
    ASSERT_TRUE(waitUntil([this] {
        return m_server.requestCount("POST", "/v2/orders/out_for_delivery-0/transition") == 1;
    }));
    // The server counts the post before the page has dealt with its answer, so the launched work
    // must end before the next card is used.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    AppRootStandIn::settle();

    // Looked up by id only now, as the list may have changed after the step.
    QAccessibleInterface *arrived = cardNode(ongoing, QStringLiteral("arrived-0"));
    ASSERT_NE(arrived, nullptr);
    // Unlike the step above, this action opens a sheet to be filled in first.
    arrived->actionInterface()->doAction(QStringLiteral("Complete delivery"));
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet<CompleteDeliverySheet>());
}

}  // namespace
}  // namespace vorna::test
