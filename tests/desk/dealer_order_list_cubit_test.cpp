// The desk's order list holder over the real repository and a fake server holding a
// dealer's orders.
#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"

#include "fake_order_book.h"

#include "app_fixture.h"
#include "orders_root.h"
#include "run_task.h"
#include "test_jwt.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Loads a dealer's orders tab by tab through the real repository, from a fake server whose order
// book the tests fill, shorten, delay or make fail. A reload asks once per tab, and further pages
// of 50 are appended by loadMore. This list of statuses is the ongoing tab's part of the query;
// it's compared as text and also names the query to fail, so its order and commas must match what
// the holder sends.
const QString kOngoingStatuses = QStringLiteral(
    "placed,pending_docs,accepted,preparing,out_for_delivery,arrived,failed_delivery");

class DealerOrderListCubitTest : public AppFixture
{
protected:
    DealerOrderListCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Ids count from 0 per status, such as placed-0 to placed-49, and orders are appended in call
    // order; the paging test relies on both to know the last one.
    void addOrders(const char *status, int count, ordered_json extra = ordered_json::object())
    {
        for (int n = 0; n < count; ++n) {
            const std::string id = std::string(status) + "-" + std::to_string(n);
            m_book.orders.push_back(orderJson(id.c_str(), status, extra));
        }
    }
    // Decoded so that the queries can be compared with readable text, whatever characters were
    // percent-encoded on the way.
    QStringList requestedQueries() const
    {
        QStringList queries;
        for (const RecordedRequest &request : m_server.requests())
            queries << QUrl::fromPercentEncoding(request.rawQuery);
        return queries;
    }

    // Built on the base fixture's server, which exists before the members of this class.
    FakeOrderBook m_book{m_server};
    DealerOrderListCubit m_cubit{QStringLiteral("d1")};
};

TEST_F(DealerOrderListCubitTest, EachTabReadsItsOwnStatusesAndPagesToTheOldestOrder)
{
    // 70 and 50 make 120 ongoing orders, spread over pages of 50, 50 and 20. The two with an
    // unknown status belong to no tab and appear in no count.
    addOrders("out_for_delivery", 70);
    addOrders("placed", 50);
    addOrders("delivered", 3);
    addOrders("cancelled", 1);
    addOrders("mystery", 2);
    runTask(m_cubit.reload());
    // The three tabs are read side by side: the server may meet them in any order.
    QStringList queries = requestedQueries();
    queries.sort();
    EXPECT_EQ(queries,
              (QStringList{"dealerId=d1&status=cancelled&page=1&limit=50",
                           "dealerId=d1&status=delivered&page=1&limit=50",
                           "dealerId=d1&status=" + kOngoingStatuses + "&page=1&limit=50"}));
    const DealerOrderListState &first = m_cubit.state();
    EXPECT_EQ(first.forTab(OrderTabGroup::ongoing).size(), 50u);
    // The count is the server's total, not the 50 orders loaded so far.
    EXPECT_EQ(first.countFor(OrderTabGroup::ongoing), 120);
    EXPECT_EQ(first.countFor(OrderTabGroup::completed), 3);
    EXPECT_EQ(first.countFor(OrderTabGroup::cancelled), 1);
    m_server.clearRequests();
    // Page two brings the list to 100. The second call arrives while the first is running and is
    // dropped; the later one fetches the last 20, so two requests are seen in all.
    m_cubit.loadMore(OrderTabGroup::ongoing);
    m_cubit.loadMore(OrderTabGroup::ongoing);  // once at a time
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !m_cubit.state().tab(OrderTabGroup::ongoing).loadingMore; }));
    m_cubit.loadMore(OrderTabGroup::ongoing);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_cubit.state().forTab(OrderTabGroup::ongoing).size() == 120u; }));
    EXPECT_EQ(m_server.requests().size(), 2);
    const DealerOrderTab &ongoing = m_cubit.state().tab(OrderTabGroup::ongoing);
    EXPECT_FALSE(ongoing.hasMore);
    EXPECT_EQ(ongoing.orders.back().id, u"placed-49");
    m_cubit.loadMore(OrderTabGroup::ongoing);  // the end: nothing more is asked
    // Gives a wrongly started request a chance to go out before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests().size(), 2);
}

TEST_F(DealerOrderListCubitTest, AStaffListAsksForTheAssignedOrdersOnly)
{
    addOrders("arrived", 2, {{"assignedToUserId", "u7"}});
    addOrders("arrived", 3, {{"assignedToUserId", "u8"}});
    DealerOrderListCubit staff(QStringLiteral("d1"), QStringLiteral("u7"));
    runTask(staff.reload());
    // The trailing & in the pattern makes sure the id is exactly u7 and not just a prefix.
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_TRUE(request.rawQuery.contains("&assignedTo=u7&")) << request.rawQuery.constData();
    EXPECT_EQ(staff.state().forTab(OrderTabGroup::ongoing).size(), 2u);
    EXPECT_EQ(staff.state().countFor(OrderTabGroup::ongoing), 2);
}

TEST_F(DealerOrderListCubitTest, AFailingTabLeavesTheOthersAndAMissingTotalCountsTheList)
{
    addOrders("placed", 4);
    addOrders("delivered", 2);
    // The book fails by the status text of the query, so the other two tabs still get answers.
    m_book.failing.insert(QStringLiteral("cancelled"));
    m_book.withoutTotal = true;
    runTask(m_cubit.reload());
    const DealerOrderListState &state = m_cubit.state();
    EXPECT_EQ(state.forTab(OrderTabGroup::ongoing).size(), 4u);
    // With no total in the answer, the number of loaded orders stands in: 4 and 2.
    EXPECT_EQ(state.countFor(OrderTabGroup::ongoing), 4);
    EXPECT_EQ(state.countFor(OrderTabGroup::completed), 2);
    EXPECT_EQ(state.tab(OrderTabGroup::cancelled).status, DealerOrderListStatus::error);
    EXPECT_EQ(state.tab(OrderTabGroup::cancelled).errorCode, u"serverError");
    // A tab that failed has no count at all, which differs from a count of 0.
    EXPECT_EQ(state.countFor(OrderTabGroup::cancelled), std::nullopt);
    EXPECT_TRUE(state.forTab(OrderTabGroup::cancelled).empty());
}

TEST_F(DealerOrderListCubitTest, AFailedNextPageKeepsTheTabAndEveryLoadStartsFromLoading)
{
    addOrders("placed", 60);
    runTask(m_cubit.reload());
    // Set after the first page arrived, so just the next page fails: 50 of 60 stay shown and
    // hasMore stays true, leaving the page open to another try.
    m_book.failing.insert(kOngoingStatuses);
    m_cubit.loadMore(OrderTabGroup::ongoing);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !m_cubit.state().tab(OrderTabGroup::ongoing).loadingMore; }));
    const DealerOrderTab &kept = m_cubit.state().tab(OrderTabGroup::ongoing);
    EXPECT_TRUE(kept.isLoaded());
    EXPECT_EQ(kept.orders.size(), 50u);
    EXPECT_TRUE(kept.hasMore);

    std::vector<DealerOrderListStatus> seen;
    // Watches the completed tab, which was already loaded and isn't failing, to show that a reload
    // passes through loading again even then.
    Subscription subscription = m_cubit.listen([&](const DealerOrderListState &state) {
        seen.push_back(state.tab(OrderTabGroup::completed).status);
    });
    runTask(m_cubit.reload());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), DealerOrderListStatus::loading);
    EXPECT_EQ(seen.back(), DealerOrderListStatus::loaded);
}

TEST_F(DealerOrderListCubitTest, TheLatestLoadWinsOverSlowerEarlierAnswers)
{
    addOrders("placed", 60);
    runTask(m_cubit.reload());
    // A next page answered late, after a newer load has replaced the list.
    m_book.delay = std::chrono::milliseconds(150);
    m_cubit.loadMore(OrderTabGroup::ongoing);
    // Three requests from the reload plus the next page. The page must have reached the server
    // while the delay is on; then the delay is lifted for the newer load.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() == 3 + 1; }));
    m_book.delay = {};
    // A shorter book makes the two loads tell apart: the newer one gives 5 orders, while anything
    // left from the older one would change that number.
    m_book.orders.resize(5);
    runTask(m_cubit.reload());
    // Waits until the late page has been answered too; checking earlier would pass without having
    // tested it.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    EXPECT_EQ(m_cubit.state().forTab(OrderTabGroup::ongoing).size(), 5u);
    EXPECT_EQ(m_cubit.state().countFor(OrderTabGroup::ongoing), 5);
    // The outdated page must not leave its loading mark behind either.
    EXPECT_FALSE(m_cubit.state().tab(OrderTabGroup::ongoing).loadingMore);
}

}  // namespace
}  // namespace vorna::test
