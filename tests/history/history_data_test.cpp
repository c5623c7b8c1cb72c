// The legacy history's records, repository and holders against the fake server.
#include "features/history/data/repository/history_repository.h"
#include "features/history/presentation/cubit/history_cubit.h"
#include "features/history/presentation/cubit/history_writes.h"

#include "core/bloc/provider.h"
#include "core/network/api_exception.h"

#include "legacy_api_fixture.h"
#include "run_task.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A complete order that parses as it stands, so a test can break or change one field and know that
// field caused the result. Amount and quantity are text, and the ticket follows the id: "a1" gives
// "T-a1".
ordered_json orderJson(const QString &id, const QString &status = QStringLiteral("Completed"))
{
    return ordered_json{{"isPaid", false},
                        {"settledWithBusiness", false},
                        {"deliveredBy", "m1"},
                        {"requestStatus", status.toStdString()},
                        {"_id", id.toStdString()},
                        {"ticketId", "T-" + id.toStdString()},
                        {"phoneNumber", "9812345678"},
                        {"deliveryDate", "2081-01-10"},
                        {"deliveryTime", "12:00pm - 02:00pm"},
                        {"deliveryLocation", "Baneshwor"},
                        {"deliveryLocationRaw", "27.7,85.3"},
                        {"cylinderStatus", "Full"},
                        {"totalAmount", "1500"},
                        {"cylinderQty", "1"},
                        {"note", ""},
                        {"date", "2025-03-07T20:00:00.000Z"}};
}

// Builds one page of a tab. The three totals are passed in apart from the items, so a page can
// hold one order and still report 25 in its tab. The key spellings are the ones these tests use
// throughout for the legacy server.
QByteArray pageJson(const std::vector<QString> &ids, const QString &status, bool hasMore,
                    int ongoing = 0, int completed = 0, int cancalled = 0)
{
    // Starts as an array on purpose. A default value is null, and with no ids it would stay null
    // and be written as such instead of as an empty list.
    ordered_json items = ordered_json::array();
    for (const QString &id : ids)
        items.push_back(orderJson(id, status));
    return QByteArray::fromStdString(ordered_json{{"items", items},
                                                  {"OngoingLength", ongoing},
                                                  {"CompletedLength", completed},
                                                  {"CancalledLength", cancalled},
                                                  {"hasMore", hasMore}}
                                         .dump());
}

// Keeps the order of the list, so a comparison also checks that a further page was added at the
// end.
std::vector<QString> idsOf(const std::vector<Order> &orders)
{
    std::vector<QString> ids;
    for (const Order &order : orders)
        ids.push_back(order.id);
    return ids;
}

class LegacyOrderTest : public AppFixture
{
};

// Changes one field at a time in a valid order. It shows which odd values refuse the whole record
// and which are read as something else.
TEST_F(LegacyOrderTest, ReadsEachFieldByItsRule)
{
    struct Case
    {
        const char *name;
        std::function<void(ordered_json &)> change;
        std::function<bool(const Order &)> holds;  // null: the parse fails
    };
    // A missing _id, a number as ticket, a null note and a text __v fail the parse. A number as
    // amount becomes text, and a text isPaid reads as false. An unreadable date becomes the
    // current time, which matches only because the parse and the check read the same clock.
    const std::vector<Case> cases{
        {"no _id", [](ordered_json &o) { o.erase("_id"); }, nullptr},
        {"number ticket", [](ordered_json &o) { o["ticketId"] = 7; }, nullptr},
        {"null note", [](ordered_json &o) { o["note"] = nullptr; }, nullptr},
        {"text __v", [](ordered_json &o) { o["__v"] = "1"; }, nullptr},
        {"number amount", [](ordered_json &o) { o["totalAmount"] = 3890; },
         [](const Order &o) { return o.totalAmount == u"3890"; }},
        {"text isPaid", [](ordered_json &o) { o["isPaid"] = "true"; },
         [](const Order &o) { return !o.isPaid && !o.settledWithBusiness; }},
        {"other fee type",
         [](ordered_json &o) {
             // A fee type that is set decides alone: with "x" the order is no exchange, although
             // cylinderExchange says "yes". Without a fee type, as in the last exchange rows, any
             // text that is not blank makes it one.
             o["platformFeeType"] = "x";
             o["cylinderExchange"] = "yes";
         },
         [](const Order &o) { return !o.isExchangeOrder(); }},
        {"exchange fee", [](ordered_json &o) { o["platformFeeType"] = "exchange_gas"; },
         [](const Order &o) { return o.isExchangeOrder(); }},
        {"blank exchange", [](ordered_json &o) { o["cylinderExchange"] = "  "; },
         [](const Order &o) { return !o.isExchangeOrder(); }},
        {"exchange text", [](ordered_json &o) { o["cylinderExchange"] = "yes"; },
         [](const Order &o) { return o.isExchangeOrder(); }},
        {"number deliverer", [](ordered_json &o) { o["deliveredBy"] = 42; },
         [](const Order &o) { return o.deliveredBy == u"42" && !o.deliveredByName; }},
        {"bad date", [](ordered_json &o) { o["date"] = "yesterday"; },
         [](const Order &o) { return o.date == Clock::current().now().toUTC(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own copy, so a change made by one row cannot reach the next.
        ordered_json json = orderJson(QStringLiteral("a1"));
        c.change(json);
        if (!c.holds) {
            EXPECT_THROW(Order::fromMap(json), std::exception);
            continue;
        }
        const Order order = Order::fromMap(json);
        EXPECT_TRUE(c.holds(order));
        // Writing the order and reading it again must give the same order. This runs on the
        // changed records too, so a value that was converted on the first read has to survive
        // being stored.
        EXPECT_EQ(Order::fromMap(order.toMap()), order);
    }
}

// Covers what is written to the store and read after a restart. The two optional fields are filled
// in first, since fields left empty would not show whether they are kept.
TEST_F(LegacyOrderTest, StoredModelRoundTripsAndRefusesAMissingKey)
{
    Order order = Order::fromMap(orderJson(QStringLiteral("a1")));
    order.deliveredByName = QStringLiteral("Ram");
    order.platformFeeType = QStringLiteral("exchange_gas");
    RequestedCylinderModel model{.ongoingLength = 3, .completedLength = 1, .cancalledLength = 0,
                                 .completedOrder = {order}};
    EXPECT_EQ(RequestedCylinderModel::fromMap(model.toMap()), model);
    // The date is written in UTC with three digits of milliseconds, the same form the server used.
    EXPECT_EQ(order.toMap()["date"], "2025-03-07T20:00:00.000Z");
    ordered_json stored = HistoryState(HistorySuccess{.model = model}).toJson();
    // A stored state without a page number still restores and starts that tab at page 1. A missing
    // order list is treated differently: it makes the restore throw.
    stored.erase("cancalledPage");
    const auto restored = HistoryState::fromJson(stored);
    // fromJson() may return nothing, so this is checked before the result is dereferenced.
    ASSERT_TRUE(restored && restored->is<HistorySuccess>());
    EXPECT_EQ(restored->as<HistorySuccess>()->cancalledPage, 1);
    stored.erase("CancalledOrder");
    EXPECT_THROW(HistoryState::fromJson(stored), std::exception);
}

// Checks the text picked from the body of a refused request, without a server or a holder.
TEST_F(LegacyOrderTest, ARefusedWriteTakesTheServersTextOrTheGenericCode)
{
    // A null message lets error speak, and the blanks around " notFound " are cut. A message that
    // is present but not text gives the generic code, even when error holds a text. An empty body
    // also gives the generic code, while a body that is not JSON is shown trimmed, as it is.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {R"({"message":null,"error":" notFound "})", "notFound"},
        {R"({"message":" Order gone "})", "Order gone"},
        {R"({"message":5,"error":"x"})", "somethingWentWrong"},
        {R"({"error":5})", "somethingWentWrong"},
        {"", "somethingWentWrong"},
        {"  plain words ", "plain words"},
    };
    for (const auto &[body, message] : cases)
        EXPECT_EQ(extractHistoryErrorMessage(body), message) << body.constData();
}

// Signs in with two tokens made from the test clock, so their lifetimes are measured against the
// same time the client sees in these tests.
class HistoryHolderTest : public LegacyApiTest
{
protected:
    HistoryHolderTest() { signInLegacy(legacyJwt(m_clock, 3600), legacyJwt(m_clock, 7200)); }

    // Walks back from the newest request, since one path is asked several times in a test. The
    // index is signed: with no requests it starts at -1 and the loop ends at once. The result is
    // empty when the path was not asked.
    QByteArray lastQuery(const QByteArray &path) const
    {
        for (qsizetype i = m_server.requests().size() - 1; i >= 0; --i) {
            if (m_server.requests()[i].path == path)
                return m_server.requests()[i].rawQuery;
        }
        return {};
    }

    // Gives null unless the state is a success, so it can serve as a wait condition. The tests
    // call it again after each change instead of keeping the pointer, as the state it points into
    // is replaced.
    const HistorySuccess *success(const HistoryTabsCubit &cubit) const
    {
        return cubit.state().as<HistorySuccess>();
    }
};

// One holder keeps three tabs, each with its own list, page number and more flag. Loading one tab
// must leave the other tabs' lists and pages as they are.
TEST_F(HistoryHolderTest, PagesEachTabFromItsOwnEndpoint)
{
    // The first answer says there is more and the second says there is not. That moves the tab
    // from page 1 to page 2 and then closes it to further loading.
    m_server.onSequence("GET", route("getrequestcylinder"),
                        {ScriptedResponse::json(200, pageJson({"c1"}, "Cancalled", true, 0, 0, 25)),
                         ScriptedResponse::json(200, pageJson({"c2"}, "Cancalled", false, 0, 0, 25))});
    m_server.on("GET", route("getallrequestcylinder"),
                ScriptedResponse::json(200, pageJson({"b1"}, "Ongoing", false, 1)));
    HistoryCubit history({}, &m_connectivity, &m_stateStore);
    history.getRequestedCylinder(QStringLiteral("Cancalled"));
    ASSERT_TRUE(waitUntil([&] { return success(history); }));
    history.loadMoreRequestedCylinder(QStringLiteral("Cancalled"), false);
    // The success state stays in place while a further page loads, so the pointer can be used here
    // without a null check. The page number changes only when the answer is in.
    ASSERT_TRUE(waitUntil([&] { return success(history)->cancalledPage == 2; }));
    EXPECT_EQ(lastQuery(route("getrequestcylinder")), "status=Cancalled&page=2&limit=20");
    EXPECT_EQ(idsOf(success(history)->model.cancalledOrder),
              (std::vector<QString>{"c1", "c2"}));
    EXPECT_FALSE(success(history)->cancalledHasMore);

    // A different call and endpoint, but the same holder: the Ongoing list joins the Cancalled one
    // already there.
    history.getAllRequestedCylinder(QStringLiteral("Ongoing"));
    ASSERT_TRUE(waitUntil([&] {
        return success(history) && !success(history)->model.ongoingOrder.empty();
    }));
    EXPECT_EQ(lastQuery(route("getallrequestcylinder")), "status=Ongoing&page=1&limit=20");
    // The two cancelled orders and page 2 are still there. Their total is not: it was 25 with the
    // earlier pages and is now 0, because the Ongoing answer carried 0 for it.
    EXPECT_EQ(success(history)->model.cancalledOrder.size(), 2u);
    EXPECT_EQ(success(history)->cancalledPage, 2);
    EXPECT_EQ(success(history)->model.cancalledLength, 0);  // totals from the newest page

    // A malformed page fails the load; offline nothing is asked.
    m_server.on("GET", route("getrequestcylinder"),
                ScriptedResponse::json(200, R"({"items":[{"requestStatus":"Ordered"}]})"));
    // The single item has a status and nothing else. Without an _id the order cannot be parsed, so
    // the whole load ends in an error instead of a shorter list.
    history.getRequestedCylinder(QStringLiteral("Completed"));
    ASSERT_TRUE(waitUntil([&] { return history.state().is<HistoryError>(); }));
    m_connectivity.setOnline(false);
    const qsizetype asked = m_server.requests().size();
    history.getRequestedCylinder(QStringLiteral("Completed"));
    // Lets queued work run before the counts are compared, so a request that was merely delayed
    // has a chance to show. The error state is the one left by the failed load above.
    QCoreApplication::processEvents();
    EXPECT_TRUE(history.state().is<HistoryError>());
    EXPECT_EQ(m_server.requests().size(), asked);
}

// Two tabs load at the same time, and neither answer may wipe out the other. Each has to be merged
// into the state as it is when the answer arrives; merging into the state from when it was asked
// would lose the list that came first.
TEST_F(HistoryHolderTest, ASlowTabAnswerKeepsTheListsLoadedMeanwhile)
{
    m_server.hold("GET", route("getrequestcylinder"));
    // Both tabs ask the same path and differ only in the query, so the answer is chosen from that.
    m_server.onRequest("GET", route("getrequestcylinder"), [](const RecordedRequest &request) {
        const bool ongoing = request.rawQuery.contains("Ongoing");
        return ScriptedResponse::json(
            200, ongoing ? pageJson({"o1", "o2"}, "Ongoing", false, 2, 1)
                         : pageJson({"d1"}, "Completed", false, 2, 1));
    });
    HistoryCubit history({}, &m_connectivity, &m_stateStore);
    history.getRequestedCylinder(QStringLiteral("Ongoing"));
    // Waits until the first request is on the server before the second tab asks, so both are open
    // together when they are released.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    history.getRequestedCylinder(QStringLiteral("Completed"));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 2; }));
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] {
        return success(history) && !success(history)->model.ongoingOrder.empty() &&
               !success(history)->model.completedOrder.empty();
    }));
    EXPECT_EQ(idsOf(success(history)->model.ongoingOrder), (std::vector<QString>{"o1", "o2"}));
    EXPECT_EQ(idsOf(success(history)->model.completedOrder), (std::vector<QString>{"d1"}));
}

// The same tab is loaded twice before any answer comes, as when a reader refreshes again. Only the
// newest load may publish a list.
TEST_F(HistoryHolderTest, AnAnswerOlderThanItsTabsNewestLoadIsDropped)
{
    int asked = 0;
    m_server.hold("GET", route("getrequestcylinder"));
    // The first request gets "old" and the second "new", so the id on show tells which answer won.
    m_server.onRequest("GET", route("getrequestcylinder"), [&](const RecordedRequest &) {
        ++asked;
        return ScriptedResponse::json(200, asked == 1 ? pageJson({"old"}, "Ongoing", false)
                                                      : pageJson({"new"}, "Ongoing", false));
    });
    HistoryCubit history({}, &m_connectivity, &m_stateStore);
    history.getRequestedCylinder(QStringLiteral("Ongoing"));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    history.getRequestedCylinder(QStringLiteral("Ongoing"));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 2; }));
    int successes = 0;
    // Listening starts after both loads were sent and before either is answered. Adding the bool
    // counts one for each success state.
    const Subscription counting = history.listen([&](const HistoryState &state) {
        successes += state.is<HistorySuccess>();
    });
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return successes > 0; }));
    // The first success ends the wait above, so this leaves time for a second one to appear.
    // Without it the count of 1 would prove little.
    QTest::qWait(50);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(idsOf(success(history)->model.ongoingOrder), (std::vector<QString>{"new"}));
}

// A further page that fails must leave the tab as it was: list, page number and more flag. The
// next attempt then asks for the same page.
TEST_F(HistoryHolderTest, AFailedFurtherPageKeepsTheListAndIsAskedAgain)
{
    m_server.onSequence("GET", route("getlinkedrequestcylinder"),
                        {ScriptedResponse::json(200, pageJson({"l1"}, "Completed", true, 0, 2)),
                         ScriptedResponse::json(500, R"("down")"),
                         ScriptedResponse::json(200, pageJson({"l2"}, "Completed", false, 0, 2))});
    HistoryLinkedCubit linked({}, &m_connectivity, &m_stateStore);
    linked.getlinkedrequestcylinder(QStringLiteral("Completed"));
    ASSERT_TRUE(waitUntil([&] { return success(linked); }));
    linked.loadMoreLinkedRequestedCylinder(QStringLiteral("Completed"));
    // Checking loadingMore alone could pass before the request had gone out. Two recorded requests
    // show that the failing one was really made.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() >= 2 && !success(linked)->loadingMore; }));
    // The page is still 1, so the retry asks for page 2 again. Had the number moved on failure,
    // the retry would have skipped l2.
    EXPECT_EQ(success(linked)->completedPage, 1);
    EXPECT_TRUE(success(linked)->completedHasMore);
    linked.loadMoreLinkedRequestedCylinder(QStringLiteral("Completed"));
    ASSERT_TRUE(waitUntil([&] { return success(linked)->completedPage == 2; }));
    EXPECT_EQ(idsOf(success(linked)->model.completedOrder), (std::vector<QString>{"l1", "l2"}));
    EXPECT_EQ(lastQuery(route("getlinkedrequestcylinder")), "status=Completed&page=2&limit=20");

    // A new holder over the same store (a restart) shows the stored lists.
    HistoryLinkedCubit restarted({}, &m_connectivity, &m_stateStore);
    // No load is called on this holder. The two orders can only come from the state store it
    // shares with the first one.
    ASSERT_TRUE(success(restarted));
    EXPECT_EQ(success(restarted)->model.completedOrder.size(), 2u);
}

// Signing out must clear the orders in memory and in the store. The holder belongs to the session,
// and the same factory serves the next user.
TEST_F(HistoryHolderTest, TheNextUserSeesNoneOfTheLastOnesOrders)
{
    m_server.on("GET", route("getrequestcylinder"),
                ScriptedResponse::json(200, pageJson({"mine"}, "Ongoing", false, 1)));
    ProviderScope::of(&m_navigator).provideSession(&m_session);
    // The factory runs when the cubit is first read, and again for a new holder after the session
    // ends. It passes the same store each time, so leftover data would be restored there.
    m_session.provideLazy<HistoryCubit>(
        [this] { return std::make_unique<HistoryCubit>(HistoryCubit::legacyPages(), &m_connectivity, &m_stateStore); });
    read<HistoryCubit>(&m_navigator).getRequestedCylinder(QStringLiteral("Ongoing"));
    ASSERT_TRUE(waitUntil([&] { return success(read<HistoryCubit>(&m_navigator)); }));
    // Shows that the orders were stored before the session ends. Without this, an empty store
    // afterwards would prove nothing.
    ASSERT_NE(m_stateStore.value(HistoryCubit::storageKey()), nullptr);

    m_session.end();
    EXPECT_TRUE(read<HistoryCubit>(&m_navigator).state().is<HistoryInitial>());
    // After a restart too: nothing of the first user is left in the store.
    HistoryCubit restarted({}, &m_connectivity, &m_stateStore);
    EXPECT_TRUE(restarted.state().is<HistoryInitial>());
}

// A write reports back with the origin it was started from, so pages sharing this cubit can tell
// their own results from others.
TEST_F(HistoryHolderTest, AStatusChangeReportsTheServersMessageToItsOrigin)
{
    m_server.on("POST", route("statusrequestcylinder"),
                ScriptedResponse::json(400, R"({"message":null,"error":" notFound "})"));
    m_server.on("POST", route("markOrderPaid"), ScriptedResponse::json(200, "{}"));
    RequestChangeCubit changes(&m_connectivity);
    changes.changeOrderStatus(QStringLiteral("a1"), QStringLiteral("Completed"),
                              RequestChangeOrigin::linkedHistory, HistorySource::linked);
    ASSERT_TRUE(waitUntil([&] { return changes.state().is<RequestChangeError>(); }));
    EXPECT_EQ(changes.state().as<RequestChangeError>()->message, "notFound");
    EXPECT_EQ(changes.state().as<RequestChangeError>()->origin, RequestChangeOrigin::linkedHistory);
    // Only the id and the new status are sent. Origin and source stay on the client.
    EXPECT_EQ(m_server.requests().last().body, R"({"id":"a1","status":"Completed"})");

    // The same cubit takes a new change straight after an error, and the result carries the new
    // origin, not the earlier one.
    changes.markOrderPaid(QStringLiteral("a1"), RequestChangeOrigin::history,
                          HistorySource::business);
    ASSERT_TRUE(waitUntil([&] { return changes.state().is<RequestChangeSuccess>(); }));
    EXPECT_EQ(changes.state().as<RequestChangeSuccess>()->origin, RequestChangeOrigin::history);
    EXPECT_EQ(m_server.requests().last().body, R"({"id":"a1"})");
}

// A dropped answer leaves it open whether the write was stored. The cubit reads the order back and
// reports success when the change is there, without a second POST.
TEST_F(HistoryHolderTest, ALostAnswerIsReadBackBeforeAnythingIsSentAgain)
{
    m_server.on("POST", route("markOrderPaid"), ScriptedResponse::dropped());
    ordered_json settled = orderJson(QStringLiteral("a1"));
    // This flag is the only difference from the base order. isPaid stays false, so a check on that
    // field would take the write as lost.
    settled["settledWithBusiness"] = true;
    m_server.on("GET", route("getallrequestcylinder"),
                ScriptedResponse::json(200, QByteArray::fromStdString(
                                                ordered_json{{"items", {settled}}}.dump())));
    RequestChangeCubit changes(&m_connectivity);
    changes.markOrderPaid(QStringLiteral("a1"), RequestChangeOrigin::history,
                          HistorySource::business);
    ASSERT_TRUE(waitUntil([&] { return changes.state().is<RequestChangeSuccess>(); }));
    EXPECT_EQ(m_server.requestCount("POST", route("markOrderPaid")), 1);
    // The business source decides where to look: its own list endpoint, first page of the
    // Completed tab, where order a1 is found.
    EXPECT_EQ(lastQuery(route("getallrequestcylinder")), "status=Completed&page=1&limit=20");

    // A rating refused with a body that is a code hands that code on.
    m_server.on("POST", route("giveRatings"), ScriptedResponse::json(500, R"("notFound")"));
    // The body here is a JSON string, so the message is the bare text without its quotes. The
    // status 500 does not replace it with the generic code.
    RatingCubit rating(&m_connectivity);
    rating.giveRating(Order::fromMap(orderJson(QStringLiteral("a1"))), QStringLiteral("4.0"));
    ASSERT_TRUE(waitUntil([&] { return rating.state().is<RatingError>(); }));
    EXPECT_EQ(rating.state().as<RatingError>()->message, "notFound");
    // The rating goes out as the text it was given. As a number, "4.0" could lose its form.
    EXPECT_EQ(m_server.requests().last().body, R"({"id":"a1","ratings":"4.0"})");
}

}  // namespace
}  // namespace vorna::test
