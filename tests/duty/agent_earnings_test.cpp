/*
 * Checks an agent's earnings from the model through the cubit to the page and its settle sheet,
 * against a scripted server. The fixture moves the fake clock to a fixed instant, so what counts
 * as today is known. A load reads the delivered orders and then the cash position, and both feed
 * one model that the page and the sheet display. A test that loads must script the orders first;
 * the fixture supplies a default cash position, which a test can replace.
 */
#include "features/agent/presentation/agent_earnings_cubit.h"
#include "features/agent/presentation/agent_earnings_page.h"
#include "features/agent/presentation/widgets/earnings_entry_card.h"
#include "features/agent/presentation/widgets/payment_pill.h"
#include "features/agent/presentation/widgets/settle_with_staff_sheet.h"
#include "features/order/api/order_v2_model.h"

#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include "duty_root.h"
#include "features/agent/api/agent_routes.h"
#include "run_task.h"

#include <QTest>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace vorna {
namespace {

using test::deliveredOrder;
using test::itemsPage;
using test::ScriptedResponse;

// 11:45 in Kathmandu on 5 March 2025.
const QDateTime kMarchFifth(QDate(2025, 3, 5), QTime(6, 0), Qt::UTC);

class AgentEarningsTest : public test::AppFixture
{
protected:
    AgentEarningsTest()
    {
        // The clock can only be moved by a distance, so the gap to the wanted instant is worked
        // out first. This comes before the sign-in and the first load, which then see the same
        // day.
        m_clock.advance(std::chrono::milliseconds(m_clock.now().msecsTo(kMarchFifth)));
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_server.on("GET", "/v2/me/cash-position",
                    ScriptedResponse::json(200, R"({"collected": 9000, "unsettled": 1250.9})"));
    }

    // Calling it again replaces the earlier answer, which is how the retry test recovers from a
    // 500.
    void serveOrders(std::vector<ordered_json> orders)
    {
        m_server.on("GET", "/v2/orders", ScriptedResponse::json(200, itemsPage(std::move(orders))));
    }
};

TEST_F(AgentEarningsTest, TodayIsTheKathmanduDayAndEntriesRunNewestFirst)
{
    std::vector<OrderV2Model> orders;
    for (const ordered_json &json : {
             deliveredOrder("A", "2025-03-04T18:00:00Z", 700, "paid"),  // 4 March, 23:45 NPT
             deliveredOrder("B", nullptr, 300, "unpaid"),
             deliveredOrder("C", "2025-03-04T20:00:00Z", 1850, "on_account"),  // 5 March, 01:45
             deliveredOrder("D", "2025-03-05T05:00:00Z", 1000, ""),
         })
        orders.push_back(OrderV2Model::fromMap(json));
    // Nepal is 5:45 ahead of UTC, so 5 March begins at 18:15 UTC on the 4th. A, delivered at
    // 18:00, misses it by a quarter of an hour; C and D fall inside, giving 1850 + 1000 = 2850.
    // The payment status plays no part in the sum, and B, without a delivery time, is not counted.
    const AgentEarningsModel model = AgentEarningsModel::fromOrders(orders, 40);
    EXPECT_EQ(model.todayCount, 2);
    EXPECT_EQ(model.todayTotal, 2850);
    EXPECT_TRUE(model.hasOrders);
    EXPECT_EQ(model.unsettled, 40);
    QStringList numbers;
    for (const AgentEarningEntry &entry : model.entries)
        numbers.append(entry.orderNumber);
    // The order without a delivery time goes last, as it has nothing to sort by.
    EXPECT_EQ(numbers, (QStringList{"D", "C", "A", "B"}));
    EXPECT_FALSE(AgentEarningsModel::fromOrders({}, 0).hasOrders);
}

TEST_F(AgentEarningsTest, LoadReadsDeliveredOrdersThenTheCashPosition)
{
    serveOrders({deliveredOrder("C", "2025-03-04T20:00:00Z", 1850, "paid")});
    AgentEarningsCubit cubit;
    test::runTask(cubit.load(QStringLiteral("d1"), QStringLiteral("u1")));
    ASSERT_TRUE(cubit.state().is<AgentEarningsLoaded>());
    // The fixture serves 1250.9: the fraction is dropped, not rounded up to 1251.
    EXPECT_EQ(cubit.state().as<AgentEarningsLoaded>()->model.unsettled, 1250);
    const auto &requests = m_server.requests();
    ASSERT_EQ(requests.size(), 2);
    // The same user is sent both as assignedTo and as handledBy.
    EXPECT_EQ(requests[0].rawQuery,
              "dealerId=d1&status=delivered&assignedTo=u1&handledBy=u1&page=1&limit=50");
    EXPECT_EQ(requests[1].path, "/v2/me/cash-position");

    // The orders of a load whose cash position fails are dropped.
    ApiServiceV2::clearMemoryCache();
    // With the memory cache cleared above, the second load has to ask the server again and so
    // meets this failure.
    m_server.on("GET", "/v2/me/cash-position", ScriptedResponse::json(500, "{}"));
    test::runTask(cubit.load(QStringLiteral("d1"), QStringLiteral("u1")));
    EXPECT_TRUE(cubit.state().is<AgentEarningsError>());
}

TEST_F(AgentEarningsTest, AnOlderLoadNeverOverwritesANewerOne)
{
    int served = 0;
    // The first request is answered late with "old", later ones at once with "new". The name is
    // chosen before the counter goes up, so both depend on the same value.
    m_server.onRequest("GET", "/v2/orders", [&](const test::RecordedRequest &) {
        ScriptedResponse response = ScriptedResponse::json(
            200, itemsPage({deliveredOrder(served == 0 ? "old" : "new", nullptr, 1, "paid")}));
        if (served++ == 0)
            response.delay = std::chrono::milliseconds(300);
        return response;
    });
    AgentEarningsCubit cubit;
    launch(cubit.load(QStringLiteral("d1"), QStringLiteral("u1")));
    // The second load may start only when the first request has reached the server; otherwise
    // "old" might go to the newer load.
    ASSERT_TRUE(test::waitUntil([&] { return served == 1; }));
    // Another query: identical requests in flight would share the first answer.
    launch(cubit.load(QStringLiteral("d1"), QStringLiteral("u2")));
    ASSERT_TRUE(test::waitUntil([&] { return cubit.state().is<AgentEarningsLoaded>(); }));
    // The condition never holds, so this simply keeps events running for 400 ms. That outlasts the
    // 300 ms delay, so the late answer has had its chance to overwrite the state.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(cubit.state().as<AgentEarningsLoaded>()->model.entries[0].orderNumber, u"new");
}

// Adds a real page on a root window. The root is a member, so it is built after the base
// constructor has set the clock and signed in.
class AgentEarningsPageTest : public AgentEarningsTest
{
protected:
    // Waits until the state is neither initial nor loading, so it returns after a failed load as
    // well as a good one.
    AgentEarningsPage *open()
    {
        m_root.root.open(kAgentEarningsRoute.path());
        AgentEarningsPage *page = m_root.top<AgentEarningsPage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(test::waitUntil([&] {
            return !page->cubit().state().is<AgentEarningsInitial>() &&
                   !page->cubit().state().is<AgentEarningsLoading>();
        }));
        test::AppRootStandIn::settle();
        return page;
    }
    // The sheet is looked up from the window, not from the page. After a time-out the result is
    // null, which callers check before using it.
    SettleWithStaffSheet *openSettleSheet(AgentEarningsPage *page)
    {
        QTest::mouseClick(page->settleButton(), Qt::LeftButton);
        SettleWithStaffSheet *sheet = nullptr;
        EXPECT_TRUE(test::waitUntil([&] {
            sheet = m_root.root.window.findChild<SettleWithStaffSheet *>();
            return sheet != nullptr;
        }));
        return sheet;
    }

    test::DutyRoot m_root;
};

TEST_F(AgentEarningsPageTest, ShowsTodaysTotalThePillsAndWhatIsOwed)
{
    serveOrders({deliveredOrder("ORD-7", "2025-03-04T20:00:00Z", 1850, "paid"),
                 deliveredOrder("ORD-6", "2025-03-03T09:00:00Z", 900, "on_account"),
                 deliveredOrder("ORD-5", nullptr, 400, "unpaid")});
    // Replaces the fixture's amount, so the sheet has a figure of its own to show.
    m_server.on("GET", "/v2/me/cash-position", ScriptedResponse::json(200, R"({"unsettled": 1})"));
    AgentEarningsPage *page = open();
    ASSERT_NE(page->todayTotalText(), nullptr);
    // Only ORD-7 falls on today in Kathmandu, at 01:45 on the 5th. ORD-6 is two days older and
    // ORD-5 has no delivery time.
    EXPECT_EQ(page->todayTotalText()->text(), QStringLiteral("Rs 1,850"));
    const QList<EarningsEntryCard *> cards = page->list()->findChildren<EarningsEntryCard *>();
    ASSERT_EQ(cards.size(), 3);
    // The card shows the Kathmandu date: the same moment is still 4 March in UTC.
    EXPECT_EQ(cards[0]->dateText()->text(), QStringLiteral("05 Mar"));
    EXPECT_EQ(cards[0]->pill()->text(), QStringLiteral("Paid"));
    EXPECT_EQ(cards[1]->pill()->text(), QStringLiteral("Pay later"));
    EXPECT_EQ(cards[2]->pill()->text(), QStringLiteral("Unpaid"));
    // An order without a delivery time keeps its card but has an empty date.
    EXPECT_EQ(cards[2]->dateText()->text(), QString());

    SettleWithStaffSheet *sheet = openSettleSheet(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->amountText()->text(), QStringLiteral("Rs 1"));
    ASSERT_NE(sheet->explanationText(), nullptr);
    EXPECT_TRUE(sheet->explanationText()->text().contains(QStringLiteral("Rs 1 in cash")));
    // Nothing is posted.
    for (const test::RecordedRequest &request : m_server.requests())
        EXPECT_EQ(request.method, "GET");
}

TEST_F(AgentEarningsPageTest, NothingOwedIsAllSettledWithoutAnExplanation)
{
    // 20:00 UTC on the 3rd is 01:45 on 4 March in Kathmandu, which is yesterday. The total is
    // therefore shown as zero, not left out, since there are orders.
    serveOrders({deliveredOrder("ORD-7", "2025-03-03T20:00:00Z", 1850, "paid")});
    m_server.on("GET", "/v2/me/cash-position", ScriptedResponse::json(200, R"({"unsettled": 0})"));
    AgentEarningsPage *page = open();
    EXPECT_EQ(page->todayTotalText()->text(), QStringLiteral("Rs 0"));
    SettleWithStaffSheet *sheet = openSettleSheet(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->amountText()->text(), QStringLiteral("All settled up."));
    // With nothing owed the explanation is not created at all, so the pointer is null, not a
    // hidden widget.
    EXPECT_EQ(sheet->explanationText(), nullptr);
}

TEST_F(AgentEarningsPageTest, NoOrdersShowOnlyTheEmptyStateAndAFailureOffersRetry)
{
    serveOrders({});
    AgentEarningsPage *page = open();
    ASSERT_NE(page->emptyView(), nullptr);
    // Without orders the page builds neither the total nor the settle button, even though the
    // fixture's cash position still has an unsettled amount.
    EXPECT_EQ(page->settleButton(), nullptr);
    EXPECT_EQ(page->todayTotalText(), nullptr);

    m_server.on("GET", "/v2/orders", ScriptedResponse::json(500, "{}"));
    launch(page->cubit().load(QStringLiteral("d1"), QStringLiteral("u1")));
    ASSERT_TRUE(test::waitUntil([&] { return page->stateView()->errorCard() != nullptr; }));
    // The good answer has to be in place before the click, because retry sends its request against
    // whatever is scripted then. The order has no delivery time, yet having any order is enough to
    // bring the settle button back.
    serveOrders({deliveredOrder("ORD-7", nullptr, 1850, "paid")});
    QTest::mouseClick(page->stateView()->errorCard()->findChild<CusButton *>(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return page->settleButton() != nullptr; }));
}

}  // namespace
}  // namespace vorna
