// The customer's order list holder over the real repository and the fake server.
#include "features/order/api/order_list_cubit.h"

#include "orders_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives the order list holder through reloads, searches, tab changes and further pages, and
// checks the state it publishes. The fixture signs in and routes each list request to a handler
// that walks m_answers at the time of the request, so a test can change the answers between two
// loads. The first entry contained in the decoded query wins, so narrower texts must be added
// before broader ones. reloadMine is awaited through runTask, while loadMoreMine returns at once
// and has to be waited for.
class OrderListCubitTest : public AppFixture
{
protected:
    OrderListCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_server.onRequest("GET", "/v2/orders", [this](const RecordedRequest &request) {
            // Decoding lets the scripted texts be written plainly, whatever characters the request
            // escaped.
            const QString query = QUrl::fromPercentEncoding(request.rawQuery);
            for (const auto &[part, response] : m_answers) {
                if (query.contains(part))
                    return response;
            }
            // An unscripted query gets an empty page with total 0, so a count nobody scripted
            // reads as 0 and not as a failure.
            return ScriptedResponse::json(200, pageJson({}, 0, false));
        });
    }
    // The first scripted answer whose text the request's query contains.
    void answer(const char *part, ScriptedResponse response,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        response.delay = delay;
        m_answers.emplace_back(QString::fromUtf8(part), std::move(response));
    }
    static ScriptedResponse ok(QByteArray body) { return ScriptedResponse::json(200, body); }
    // The state stays loaded while a further page is fetched, so loadingMore has to be checked as
    // well.
    bool settled() const { return m_cubit.state().isLoaded() && !m_cubit.state().loadingMore; }
    static std::vector<ordered_json> orders(int from, int count)
    {
        std::vector<ordered_json> items;
        // The ids run from from to from + count - 1: orders(21, 10) gives "21" to "30".
        for (int n = from; n < from + count; ++n)
            items.push_back(orderJson(std::to_string(n).c_str(), "placed"));
        return items;
    }

    std::vector<std::pair<QString, ScriptedResponse>> m_answers;
    OrderListCubit m_cubit;
};

TEST_F(OrderListCubitTest, ASearchOfSpacesIsNoSearchAndCountsFollowTheSearchText)
{
    // Counts come from total, not from the items, which are empty here. An untrimmed " sita "
    // would miss this entry, fall to the next one and give 9 instead of 2.
    answer("q=sita&status=delivered", ok(pageJson({}, 2, true)));
    answer("status=delivered", ok(pageJson({}, 9, true)));
    answer("q=sita&status=placed", ok(pageJson(orders(1, 1), 1, false)));
    answer("status=placed", ok(pageJson(orders(1, 3), 3, false)));
    runTask(m_cubit.reloadMine(QStringLiteral("   ")));
    EXPECT_EQ(m_cubit.state().query, u"");
    EXPECT_EQ(m_cubit.state().ongoingCount, 3);
    EXPECT_EQ(m_cubit.state().completedCount, 9);
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_FALSE(request.rawQuery.contains("q=")) << request.rawQuery.constData();

    runTask(m_cubit.reloadMine(QStringLiteral(" sita ")));
    EXPECT_EQ(m_cubit.state().query, u"sita");
    EXPECT_EQ(m_cubit.state().orders.size(), 1u);
    EXPECT_EQ(m_cubit.state().ongoingCount, 1);
    EXPECT_EQ(m_cubit.state().completedCount, 2);
    EXPECT_EQ(m_cubit.state().cancelledCount, 0);
}

TEST_F(OrderListCubitTest, AFailedNextPageLeavesTheListAsItWasAndATriedAgainOneAppends)
{
    // A second page request also carries limit=20, so this entry has to stand first.
    answer("page=2", ScriptedResponse::json(503, R"({"error": {"code": "unavailable"}})"));
    answer("limit=20", ok(pageJson(orders(1, 20), 30, true)));
    runTask(m_cubit.reloadMine());
    const OrderListState before = m_cubit.state();
    m_cubit.loadMoreMine();
    EXPECT_TRUE(m_cubit.state().loadingMore);
    m_cubit.loadMoreMine();  // one at a time
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(m_cubit.state(), before);

    // The front entry is the page=2 answer, now a success. Its total is 31 against 30 before,
    // which shows that a further page also refreshes the count of its tab.
    m_answers.front().second = ok(pageJson(orders(21, 10), 31, false, 2));
    m_cubit.loadMoreMine();
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(m_cubit.state().orders.size(), 30u);
    EXPECT_EQ(m_cubit.state().orders.back().id, u"30");
    EXPECT_EQ(m_cubit.state().page, 2);
    EXPECT_EQ(m_cubit.state().ongoingCount, 31);
    EXPECT_FALSE(m_cubit.state().hasMore);
    m_server.clearRequests();
    // With hasMore false the call must send nothing.
    m_cubit.loadMoreMine();
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(OrderListCubitTest, ANextPageOfAReplacedListIsDropped)
{
    // The delays make the old page 2 arrive after about 100 ms, while the new search is still
    // waiting for its 200 ms answers.
    answer("page=2", ok(pageJson(orders(21, 5), 25, false, 2)), std::chrono::milliseconds(100));
    answer("q=new", ok(pageJson(orders(50, 1), 1, false)), std::chrono::milliseconds(200));
    answer("limit=20", ok(pageJson(orders(1, 20), 25, true)));
    runTask(m_cubit.reloadMine());
    m_cubit.loadMoreMine();
    // The reload sends three requests and page 2 is the fourth, so the old page is surely under
    // way before the list is replaced.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() == 4; }));
    runTask(m_cubit.reloadMine(QStringLiteral("new")));
    // Waiting for the launched work to end gives the late page its chance to do harm before the
    // state is checked.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    ASSERT_EQ(m_cubit.state().orders.size(), 1u);
    EXPECT_EQ(m_cubit.state().orders[0].id, u"50");
    EXPECT_FALSE(m_cubit.state().loadingMore);
}

TEST_F(OrderListCubitTest, AFailingCountFailsTheLoadWithItsCodeAndKeepsTheCounts)
{
    answer("status=placed", ok(pageJson(orders(1, 2), 2, false)));
    answer("status=delivered", ok(pageJson({}, 4, false)));
    runTask(m_cubit.reloadMine());
    m_answers.clear();
    answer("status=cancelled", ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"));
    // The other two counts succeed with 0, so finding 2 and 4 afterwards shows that no part of a
    // failed load is taken over, though the tab does change.
    answer("status=", ok(pageJson({}, 0, false)));
    runTask(m_cubit.reloadMine(std::nullopt, OrderTabGroup::completed));
    EXPECT_EQ(m_cubit.state().status, OrderListStatus::error);
    EXPECT_EQ(m_cubit.state().errorCode, u"boom");
    EXPECT_EQ(m_cubit.state().tab, OrderTabGroup::completed);
    EXPECT_EQ(m_cubit.state().ongoingCount, 2);
    EXPECT_EQ(m_cubit.state().completedCount, 4);
}

}  // namespace
}  // namespace vorna::test
