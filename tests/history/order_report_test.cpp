// The account report through the real route, page, holders and repositories against the fake
// server: the activity reader, the two modes, paging, the filter, the More tab's tiles.
#include "features/history/data/repository/activity_repository.h"
#include "features/history/history_routes.h"
#include "features/history/presentation/report/order_report_cards.h"
#include "features/history/presentation/report/order_report_page.h"
#include "features/more/presentation/more_catalogue.h"
#include "features/order/api/order_v2_model.h"

#include "core/network/json_read.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QUrlQuery>

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds order n with the id "o<n>" and the number "ORD-<n>". The extra fields are merged at the
// top level only: a "totals" passed in replaces the whole default object, so its delivery charge
// and grand total vanish unless given again.
ordered_json reportOrder(int n, ordered_json extra = ordered_json::object())
{
    ordered_json order = {{"_id", "o" + std::to_string(n)},
                          {"orderNumber", "ORD-" + std::to_string(n)},
                          {"status", "delivered"},
                          {"dealerNameSnapshot", "Everest Gas"},
                          {"totals", {{"subtotal", 1800}, {"deliveryCharge", 50}, {"grandTotal", 1850}}},
                          {"payment", {{"method", "cash"}, {"state", "unpaid"}}},
                          {"placedAt", "2026-03-01T04:15:00Z"}};
    order.update(extra);
    return order;
}

// count orders "o0" … newest first, served fifty (or the asked limit) a page.
ScriptedResponse orderPages(const RecordedRequest &request, int count)
{
    // Page and limit are read from the query, so the page's own paging decides what is served.
    // Both must be present, since a missing value reads as 0 and gives an empty page.
    const QUrlQuery query(QString::fromUtf8(request.rawQuery));
    const int page = query.queryItemValue("page").toInt();
    const int limit = query.queryItemValue("limit").toInt();
    ordered_json items = ordered_json::array();
    // For 120 orders at fifty a page, page 3 runs from 100 to 119 and holds twenty. The flag
    // hasMore is true for page 2 (100 < 120) and false for page 3 (150 < 120).
    for (int n = (page - 1) * limit; n < std::min(count, page * limit); ++n)
        items.push_back(reportOrder(n));
    return ScriptedResponse::json(
        200, QByteArray::fromStdString(ordered_json{{"items", items},
                                                    {"page", page},
                                                    {"total", count},
                                                    {"hasMore", page * limit < count}}
                                           .dump()));
}

// Serves orders through a function that a test can swap, and an empty activity list unless a test
// scripts another. Tests open the report in one of its modes, wait until a list is loaded, and
// compare rows and logged queries.
class OrderReportTest : public AppFixture
{
protected:
    OrderReportTest()
    {
        // The token's expiry is counted from the fixture's clock, an hour ahead of it.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addHistoryRoutes(m_root->routes);
        // The handler looks up m_orders at each request instead of copying it, so a test can
        // assign its own function after the constructor has run.
        m_server.onRequest("GET", "/v2/orders", [this](const RecordedRequest &request) {
            return m_orders(request);
        });
        m_server.on("GET", "/v2/me/activity",
                    ScriptedResponse::json(200, R"({"items": [], "page": 1, "total": 0})"));
    }
    // Tears down the root and lets pending events finish while the base fixture, with its server
    // and clock, is still whole. Left to the member's own destruction, that settling would not
    // take place.
    ~OrderReportTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Passes the mode as the route's argument and hands back the page on top, or null when the
    // route opened none.
    OrderReportPage *open(OrderReportMode mode)
    {
        m_root->open(kOrderReportRoute.path(), mode);
        return top();
    }
    OrderReportPage *top() const
    {
        const QList<OrderReportPage *> pages = m_root->navigator->findChildren<OrderReportPage *>();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // The order queries in the sequence they arrived, with percent escapes decoded. Comparing the
    // whole list also catches requests that should not have been made; activity reads are left out
    // by their path.
    QStringList orderQueries() const
    {
        QStringList queries;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/orders")
                queries << QUrl::fromPercentEncoding(request.rawQuery);
        }
        return queries;
    }
    // True once the last read has ended well. A list that is still loading, or that failed, does
    // not count.
    static bool loaded(const ReportOrdersCubit &list)
    {
        return list.state().status == PagedListStatus::loaded;
    }
    // Reads the display text from the model, so rows outside the visible area are included.
    static QStringList rowTexts(PagedListView *list)
    {
        QStringList texts;
        for (int row = 0; row < list->rowsModel()->rowCount(); ++row)
            texts << list->rowsModel()->index(row, 0).data(Qt::DisplayRole).toString();
        return texts;
    }

    // Three orders by default, which fit on one page. A test that needs other orders assigns this
    // before opening the report, because opening already asks for the first page.
    std::function<ScriptedResponse(const RecordedRequest &)> m_orders =
        [](const RecordedRequest &request) { return orderPages(request, 3); };
    // Held by pointer so that the destructor can end it early.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(OrderReportTest, AnActivityPageReadsItsEventsByTheirRules)
{
    const QDateTime now = m_clock.now();
    // Four items, three events: the bare 7 is no object and is dropped, while an object without a
    // type is kept.
    const ActivityListPage page = ActivityListPage::fromMap(
        ordered_json::parse(R"({"items": [{"type": "login", "at": "2026-03-01T04:15:00Z",
                                           "meta": {"ip": "x"}},
                                          {"at": "yesterday"}, 7, {"type": 5}],
                                "page": 2, "limit": 3, "total": 9})"),
        3);
    ASSERT_EQ(page.events.size(), 3u);
    EXPECT_EQ(page.events[0].type, "login");
    EXPECT_EQ(page.events[0].time, QDateTime::fromString("2026-03-01T04:15:00Z", Qt::ISODate));
    EXPECT_EQ(page.events[1].type, "");
    // "yesterday" is no readable time, so the event gets the current one. Comparing for equality
    // works because the fixture's clock gives the same time for both reads.
    EXPECT_EQ(page.events[1].time, now);
    // A numeric type is turned into text, not refused.
    EXPECT_EQ(page.events[2].type, "5");
    EXPECT_EQ(page.page, 2);
    // The answer carries no hasMore, so it has to be worked out: page 2 at three a page reaches 6
    // of 9.
    EXPECT_TRUE(page.hasMore);
    // Items that are no list read as an empty page and do not throw.
    EXPECT_TRUE(ActivityListPage::fromMap(ordered_json::parse(R"({"items": {}})"), 50)
                    .events.empty());

    // These are refused outright: a page number sent as text, a total that is a boolean, a time
    // that is a number, and an answer that is no object. The trace names the input that failed.
    for (const char *bad : {R"({"items": [], "page": "1"})", R"({"items": [], "total": true})",
                            R"({"items": [{"type": "login", "at": 5}]})", R"([])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ActivityListPage::fromMap(ordered_json::parse(bad), 50), ModelFormatError);
    }

    // Replaces the fixture's empty activity list for the read below.
    m_server.on("GET", "/v2/me/activity",
                ScriptedResponse::json(200, R"({"items": [{"type": "logout"}], "hasMore": false})"));
    const ActivityListPage read = runTask(ActivityRepository().listMine());
    EXPECT_EQ(read.events.size(), 1u);
    EXPECT_FALSE(read.hasMore);
    // Called without arguments, the repository asks for the first page with fifty events.
    EXPECT_EQ(m_server.requests().last().rawQuery, "page=1&limit=50");
}

TEST_F(OrderReportTest, ActivityLabelsAndPaymentLinesReadAsShown)
{
    const QWidget *context = &m_root->window;
    // Known types get a label. "Login" differs from "login" only in case and comes back unchanged,
    // so the lookup is case-sensitive and an unknown type is shown as it is.
    const std::vector<std::pair<QString, QString>> labels = {
        {"login", "Logged in"}, {"order_cancelled", "Order cancelled"},
        {"profile_updated", "Profile updated"}, {"Login", "Login"}, {"", ""}};
    for (const auto &[type, label] : labels)
        EXPECT_EQ(activityLabel(context, type), label) << type.toStdString();
    // A type without an icon of its own falls back to the circle.
    EXPECT_EQ(activityIcon("gift").name, "circle");

    // The extra fields go into order 1, and the final true asks for the invoice form, the same
    // flag that puts "Invoice #" in the heading below.
    const auto invoiceLines = [&](ordered_json extra) {
        return OrderReportCardDelegate::lines(
            context, OrderV2Model::fromMap(reportOrder(1, std::move(extra))), true);
    };
    // The whole list is compared, so it also shows that an order without an exchange charge or a
    // discount gets no line for them.
    EXPECT_EQ(invoiceLines(ordered_json::object()), (QStringList{"Merchant: Everest Gas", "Subtotal: Rs 1,800",
                                             "Delivery Charge: Rs 50",
                                             "Payment: Cash on delivery · Unpaid"}));
    // These totals replace the default ones, so the order has an exchange charge and a discount
    // but no delivery charge. The discount is a positive 100 in the data and gets its minus sign
    // when shown.
    const QStringList charged = invoiceLines(
        {{"totals", {{"subtotal", 1800}, {"exchangeCharge", 300}, {"discount", 100}}},
         {"payment", {{"method", ""}, {"state", "paid"}}}});
    EXPECT_TRUE(charged.contains("Exchange fee: Rs 300")) << charged.join('|').toStdString();
    EXPECT_TRUE(charged.contains("Discount: -Rs 100")) << charged.join('|').toStdString();
    EXPECT_EQ(charged.last(), "Payment: Online payment · Paid");
    const OrderV2Model plain = OrderV2Model::fromMap(reportOrder(7));
    EXPECT_EQ(OrderReportCardDelegate::heading(context, plain, true), "Invoice #ORD-7");
    EXPECT_EQ(OrderReportCardDelegate::heading(context, plain, false), "ORD-7");
}

TEST_F(OrderReportTest, InvoicesListEveryOrderAndReceiptsOnlyThePaidOnes)
{
    OrderReportPage *report = open(OrderReportMode::invoices);
    ASSERT_NE(report, nullptr);
    // Invoices and receipts are two lists with their own reads; both must be finished before the
    // log is compared.
    ASSERT_TRUE(waitUntil([&] { return loaded(report->orders()) && loaded(*report->receipts()); }));
    // One read for each tab: the invoices without a filter, the receipts limited to paid orders by
    // the server and not on the device.
    EXPECT_EQ(orderQueries(), (QStringList{"page=1&limit=50", "paymentState=paid&page=1&limit=50"}));
    EXPECT_EQ(report->tabs()->tabText(0), "Invoice");
    EXPECT_EQ(report->tabs()->tabText(1), "Receipts");
    // This mode has no filter chips, so asking for one gives null.
    EXPECT_EQ(report->filterChip(0), nullptr);
    EXPECT_TRUE(rowTexts(report->tab(0)->list()).first().startsWith("Invoice #ORD-0"));
    // The activity list belongs to the other mode and must not be fetched here.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/activity"), 0);

    // An order card opens its detail.
    Q_EMIT report->tab(0)->list()->rowActivated(1);
    // The activation is emitted by hand, so the navigation it starts is given time to finish
    // before the location is read.
    AppRootStandIn::settle();
    EXPECT_EQ(m_root->navigator->locations().last(), kOrderDetailRoute.path());
}

TEST_F(OrderReportTest, ScrollingReachesTheOldestOf120Orders)
{
    // Set before the page opens, since opening sends the first request.
    m_orders = [](const RecordedRequest &request) { return orderPages(request, 120); };
    OrderReportPage *report = open(OrderReportMode::activity);
    ASSERT_NE(report, nullptr);
    PagedListView *list = report->tab(0)->list();
    // Scrolls to the bottom on each poll, because every page that arrives moves the bottom further
    // down. It ends when 50 + 50 + 20 rows are there and the last read is finished.
    ASSERT_TRUE(waitUntil([&] {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        return list->rowsModel()->rowCount() == 120 && loaded(report->orders());
    }));
    EXPECT_TRUE(rowTexts(list).last().startsWith("ORD-119"));
    // Exactly three reads: the third answer says there is no more, so further scrolling must not
    // ask for a fourth page.
    EXPECT_EQ(orderQueries(),
              (QStringList{"page=1&limit=50", "page=2&limit=50", "page=3&limit=50"}));
    EXPECT_FALSE(report->orders().state().hasMore);
}

TEST_F(OrderReportTest, TheFilterChipsAskForPaidOrUnpaidAndAnEmptyAnswerHidesThem)
{
    // Looks for "unpaid", because "paid" is part of that word and would match both filters. Unpaid
    // gets no orders; the other choices get two.
    m_orders = [](const RecordedRequest &request) {
        return request.rawQuery.contains("unpaid") ? orderPages(request, 0)
                                                   : orderPages(request, 2);
    };
    OrderReportPage *report = open(OrderReportMode::activity);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return loaded(report->orders()); }));
    EXPECT_EQ(report->tabs()->tabText(0), "Orders");
    EXPECT_EQ(report->tabs()->tabText(1), "Activity");
    // With orders in the list the chips are shown; the end of the test checks the opposite.
    ASSERT_TRUE(report->tab(0)->filterRow()->isVisible());
    CusFilterChip *all = report->filterChip(0);
    CusFilterChip *paid = report->filterChip(1);
    CusFilterChip *unpaid = report->filterChip(2);
    EXPECT_EQ(all->label(), "All");
    EXPECT_TRUE(all->value());

    // Clicks a chip and returns the newest query once the list is loaded. When the filter changes,
    // the list has to leave its loaded state within the click, or the wait would end on the old
    // state and return the previous query.
    const auto tapAndWait = [&](CusFilterChip *chip) {
        QTest::mouseClick(chip, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return loaded(report->orders()); }));
        return orderQueries().last();
    };
    EXPECT_EQ(tapAndWait(paid), "paymentState=paid&page=1&limit=50");
    // One chip is selected at a time: choosing Paid releases All.
    EXPECT_TRUE(paid->value());
    EXPECT_FALSE(all->value());
    // The selected chip again turns its filter off.
    EXPECT_EQ(tapAndWait(paid), "page=1&limit=50");
    EXPECT_TRUE(all->value());
    // All is already selected here, so the newest query carries no filter whether or not the list
    // is asked again.
    EXPECT_EQ(tapAndWait(all), "page=1&limit=50");
    // Unpaid comes last on purpose: its empty answer hides the chips, and none could be clicked
    // after it.
    EXPECT_EQ(tapAndWait(unpaid), "paymentState=unpaid&page=1&limit=50");
    EXPECT_FALSE(paid->value());
    ASSERT_NE(report->tab(0)->emptyView(), nullptr);
    // The empty view may hold several labels, so the message is searched for among them.
    bool message = false;
    for (const QLabel *label : report->tab(0)->emptyView()->findChildren<QLabel *>())
        message |= label->text() == u"No order yet. you can order if you want";
    EXPECT_TRUE(message);
    EXPECT_FALSE(report->tab(0)->filterRow()->isVisible());
}

TEST_F(OrderReportTest, TheLatestFilterWinsOverASlowerEarlierAnswer)
{
    // The Paid answer has one order and takes 300 ms; the others have five and come without that
    // delay. The row count thus tells which answer won. Matching the full "paymentState=paid" does
    // not catch the unpaid filter.
    m_orders = [](const RecordedRequest &request) {
        const bool paid = request.rawQuery.contains("paymentState=paid");
        ScriptedResponse response = orderPages(request, paid ? 1 : 5);
        if (paid)
            response.delay = std::chrono::milliseconds(300);
        return response;
    };
    OrderReportPage *report = open(OrderReportMode::activity);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return loaded(report->orders()); }));
    // All is chosen again while the Paid answer is still on its way.
    QTest::mouseClick(report->filterChip(1), Qt::LeftButton);
    // Long enough for the Paid request to leave, and well short of its 300 ms delay, so the answer
    // is still outstanding when All is clicked.
    QTest::qWait(100);
    // The chip shows the new choice at once, before its answer is there.
    ASSERT_TRUE(report->filterChip(1)->value());
    QTest::mouseClick(report->filterChip(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return loaded(report->orders()); }));
    // The slower answer arrives and is dropped.
    QTest::qWait(500);
    AppRootStandIn::settle();
    // The first read, Paid, and All again: the Paid request really went out, so the test does not
    // pass merely because it was skipped.
    EXPECT_EQ(orderQueries().size(), 3);
    // Had the late Paid answer been accepted, one order would be left here and in the view's model
    // below.
    EXPECT_EQ(report->orders().state().items.size(), 5u);
    EXPECT_EQ(report->tab(0)->list()->rowsModel()->rowCount(), 5);
    EXPECT_TRUE(report->filterChip(0)->value());
}

TEST_F(OrderReportTest, AFailedTabShowsItsErrorAndRetriesWhileTheOtherStays)
{
    // Takes the place of the fixture's empty list: the first read fails, and the retry gets two
    // events.
    m_server.onSequence("GET", "/v2/me/activity",
                        {ScriptedResponse::json(500, R"({"message": "boom"})"),
                         ScriptedResponse::json(200, R"({"items": [{"type": "order_placed"},
                                                                   {"type": "gift"}]})")});
    OrderReportPage *report = open(OrderReportMode::activity);
    ASSERT_NE(report, nullptr);
    ReadStateView *activity = report->tab(1)->readState();
    ASSERT_TRUE(waitUntil([&] { return activity->error().has_value(); }));
    // The reader sees the app's own text, not the "boom" the server sent.
    EXPECT_EQ(*activity->error(), "Failed to fetch data");
    ASSERT_TRUE(waitUntil([&] { return loaded(report->orders()); }));
    // Each tab keeps its own read state, so the failed activity leaves the orders without an
    // error.
    EXPECT_FALSE(report->tab(0)->readState()->error().has_value());

    ASSERT_NE(activity->errorCard(), nullptr);
    ASSERT_NE(activity->errorCard()->actionButton(), nullptr);
    QTest::mouseClick(activity->errorCard()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return report->events()->state().status == PagedListStatus::loaded;
    }));
    // A successful retry must also clear the old error, not only fill the list.
    EXPECT_FALSE(activity->error().has_value());
    const QStringList rows = rowTexts(report->tab(1)->list());
    ASSERT_EQ(rows.size(), 2);
    // The trailing space shows that more text follows the label in the row. The unknown type
    // "gift" is shown by its raw name.
    EXPECT_TRUE(rows[0].startsWith("Order placed ")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("gift ")) << rows[1].toStdString();
}

TEST_F(OrderReportTest, TheMoreTabsTilesOpenTheReportInTheirModes)
{
    m_root->open(QStringLiteral("/ProbePage"));
    // Each tile id is paired with the mode its page must open in; the trace tells the two rounds
    // apart.
    for (const auto &[id, mode] : {std::pair{"all_activity", OrderReportMode::activity},
                                   std::pair{"invoices", OrderReportMode::invoices}}) {
        SCOPED_TRACE(id);
        const std::vector<MoreGroupSpec> groups = visibleMoreGroups(
            &m_root->window, {}, false, UserType::customer, m_root->routes, MoreTileLayout{});
        // Points into the groups vector of this round. Both loops below go by reference, so the
        // address stays valid until the round ends.
        const MoreTileSpec *found = nullptr;
        for (const MoreGroupSpec &group : groups) {
            for (const MoreTileSpec &tile : group.tiles) {
                if (tile.id == QLatin1String(id))
                    found = &tile;
            }
        }
        // Checked before running the tile, since the pointer stays null when no tile has the id.
        ASSERT_NE(found, nullptr);
        runMoreTile(*found, m_root->probe());
        ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
        EXPECT_EQ(top()->mode(), mode);
        // Goes back to the probe page and settles, so that the next round's wait is not met by the
        // report from this one.
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
    }
    // Without the page in the route table neither tile is offered.
    RouteTable without;
    // Only the route table differs from the call above, so a tile missing here is missing because
    // of the table.
    for (const MoreGroupSpec &group :
         visibleMoreGroups(&m_root->window, {}, false, UserType::customer, without,
                           MoreTileLayout{})) {
        for (const MoreTileSpec &tile : group.tiles)
            EXPECT_NE(tile.id, "all_activity");
    }
}

}  // namespace
}  // namespace vorna::test
