// The console's documents and holders over the fake platform: strict and lenient readers,
// the dashboard's range and its answers in any order, triage and returns through their
// writes, and a merchant's summary over every page of its accounts.
#include "features/admin_console/api/admin_ops_repository.h"
#include "features/admin_console/presentation/cubit/admin_area_requests_cubit.h"
#include "features/admin_console/presentation/cubit/admin_dashboard_cubit.h"
#include "features/admin_console/presentation/cubit/admin_list_cubits.h"
#include "features/admin_console/presentation/cubit/admin_roster_cubit.h"
#include "features/admin_console/presentation/cubit/business_detail_cubit.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Signs in before each test and offers two helpers for looking at the requests the fake server
// recorded.
class AdminConsoleDataTest : public AppFixture
{
protected:
    AdminConsoleDataTest()
    {
        // The token expires an hour after the fake clock's time, not the real one, so its validity
        // does not depend on the day the tests run.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        // Matches keep the server's order, so index 0 is the oldest and back() the newest. The
        // path is compared without the query, which is recorded separately.
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    static QString queryValue(const RecordedRequest &request, const QString &key)
    {
        // A missing key and an empty value both come back as an empty text; a test that must tell
        // them apart uses hasQueryItem().
        return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(key);
    }
};

// Pins down where the dashboard reader forgives and where it throws: missing fields and nulls get
// defaults and numbers convert, but a wrong JSON type in the listed places raises
// ModelFormatError.
TEST(AdminDashboardModelTest, ReadsStrictly)
{
    const AdminDashboardModel empty = AdminDashboardModel::fromMap(ordered_json::object());
    EXPECT_EQ(empty, AdminDashboardModel{});
    const AdminDashboardModel model = AdminDashboardModel::fromMap(ordered_json::parse(R"({
        "range": {"from": "2026-01-01", "to": 20260130, "days": 30},
        "attention": {"openAreaRequests": 12.9, "overdueInvoices": {"count": 3, "amount": 4567.5}},
        "orders": {"orders": 80, "sales": 12.9, "previous": null},
        "fees": {"weekly": {"weekStart": "x"}},
        "demand": {"topAreas": [{"label": null, "waiting": 4}]},
        "daily": [{"orders": 2, "fees": 1.5}, {"newCustomers": 7}]})"));
    EXPECT_EQ(model.from, u"2026-01-01");
    // The document holds the number 20260130, which a text field takes as its digits.
    EXPECT_EQ(model.to, u"20260130");
    // 12.9 is cut down to 12 in a whole-number field, while sales below keeps its fraction.
    EXPECT_EQ(model.openAreaRequests, 12);
    EXPECT_EQ(model.overdueCount, 3);
    EXPECT_DOUBLE_EQ(model.overdueAmount, 4567.5);
    EXPECT_DOUBLE_EQ(model.sales, 12.9);
    EXPECT_EQ(model.ordersPrevious, 0);
    // "weekly" is an object here, and the reader answers with an empty list instead of throwing.
    EXPECT_TRUE(model.weekly.empty());
    ASSERT_EQ(model.topAreas.size(), 1u);
    EXPECT_EQ(model.topAreas[0].label, u"");
    ASSERT_EQ(model.daily.size(), 2u);
    EXPECT_EQ(model.daily[1].newCustomers, 7);
    // In turn: a number among the daily rows, a number sent as text, a list in place of an object,
    // a boolean in place of a number, a text among the areas, and a list as the whole document.
    for (const char *bad : {R"({"daily": [3]})", R"({"orders": {"orders": "3"}})",
                            R"({"attention": []})", R"({"fees": {"earned": true}})",
                            R"({"demand": {"topAreas": ["a"]}})", R"([])"}) {
        EXPECT_THROW(AdminDashboardModel::fromMap(ordered_json::parse(bad)), ModelFormatError)
            << bad;
    }
}

// Covers the row readers of the other console screens, which differ in how they treat odd input;
// each block fixes the behaviour of one of them.
TEST(AdminConsoleModelsTest, ReadRowsAsTheirFieldsSay)
{
    // The year is padded to four digits, so 987 becomes "0987" and the text keeps the same length.
    EXPECT_EQ(AdminOpsRepository::dayText(QDate(987, 3, 5)), u"0987-03-05");
    EXPECT_EQ(AdminOpsRepository::dayText(QDate(2026, 3, 5)), u"2026-03-05");

    const std::vector<AdminAreaRequest> requests = adminAreaRequestsOf(ordered_json::parse(R"({"items": [
        {"id": 7, "area": "Baneshwor", "coverage": "blocked_dealer", "createdAt": "2026-01-02T03:04:05Z"},
        {"coverage": "elsewhere", "createdAt": "not a date"}, {"coverage": null}]})"));
    ASSERT_EQ(requests.size(), 3u);
    // The id arrives as the number 7 and is kept as text.
    EXPECT_EQ(requests[0].id, u"7");
    EXPECT_EQ(requests[0].coverage, AreaCoverage::blockedDealer);
    ASSERT_TRUE(requests[0].createdAt);
    // An unfamiliar word and a null both read as unknown, so a new server value does not break the
    // list. An unreadable date likewise leaves createdAt empty.
    EXPECT_EQ(requests[1].coverage, AreaCoverage::unknown);
    EXPECT_FALSE(requests[1].createdAt);
    EXPECT_EQ(requests[2].coverage, AreaCoverage::unknown);
    // An object under "items" reads as no rows, but a row that is not an object throws.
    EXPECT_TRUE(adminAreaRequestsOf(ordered_json::parse(R"({"items": {}})")).empty());
    EXPECT_THROW(adminAreaRequestsOf(ordered_json::parse(R"({"items": [1]})")), ModelFormatError);

    const std::vector<AdminRosterGroup> roster = adminRosterOf(ordered_json::parse(R"({"groups": [
        {"dealerId": "d1", "agents": [{"name": "Ram", "onDuty": "true", "stuck": true,
          "stuckOrderId": "o1", "minutesStuck": 12.5}, 4]}]})"));
    ASSERT_EQ(roster.size(), 1u);
    // The stray 4 in the agents list is skipped, unlike the bare number in the area requests
    // above, which throws.
    ASSERT_EQ(roster[0].agents.size(), 1u);
    // The text "true" is not the boolean true, so the agent counts as off duty.
    EXPECT_FALSE(roster[0].agents[0].onDuty);
    // 12.5 minutes are cut to 12; the same field sent as the text "3" throws below.
    EXPECT_EQ(roster[0].agents[0].minutesStuck, 12);
    EXPECT_FALSE(roster[0].agents[0].stuckOrderNumber);
    EXPECT_THROW(adminRosterOf(ordered_json::parse(R"({"groups": [{"agents": [{"minutesStuck": "3"}]}]})")),
                 ModelFormatError);

    const std::vector<AdminStockRow> stock = adminStockOf(ordered_json::parse(
        R"({"items": [{"dealerId": "d1", "full": 4.9, "empty": 2}]})"));
    ASSERT_EQ(stock.size(), 1u);
    // 4.9 becomes 4, and the absent "unreturned" reads as 0.
    EXPECT_EQ(stock[0].full, 4);
    EXPECT_EQ(stock[0].unreturned, 0);
    EXPECT_THROW(adminStockOf(ordered_json::parse(R"({"items": [{"full": "4"}]})")), ModelFormatError);
    EXPECT_TRUE(adminStockOf(ordered_json::object()).empty());

    const std::vector<AdminServiceAreaRow> areas = adminServiceAreasOf(ordered_json::parse(
        R"({"items": [{"dealerId": "d1", "hasServiceArea": "true"}, {"hasServiceArea": true}]})"));
    ASSERT_EQ(areas.size(), 2u);
    // As with onDuty, only a real boolean switches the flag on; the second row has one.
    EXPECT_FALSE(areas[0].hasServiceArea);
    EXPECT_TRUE(areas[1].hasServiceArea);
    EXPECT_EQ(areas[1].dealerName, u"");

    // A dealer without a status reads as a draft and therefore not as active.
    EXPECT_EQ(AdminDealerDetail::fromMap(ordered_json::object()).status, u"draft");
    EXPECT_FALSE(AdminDealerDetail::fromMap(ordered_json::object()).isActive());
}

// Checks the dates the dashboard sends for presets and custom ranges. Both ends count, so a preset
// of N days starts N - 1 days before today.
TEST_F(AdminConsoleDataTest, DashboardAsksForCalendarDaysEndingToday)
{
    m_server.on("GET", "/v2/admin/dashboard", ScriptedResponse::json(200, "{}"));
    AdminDashboardCubit cubit;
    runTask(cubit.load());
    ASSERT_EQ(sent("GET", "/v2/admin/dashboard").size(), 1);
    const RecordedRequest first = sent("GET", "/v2/admin/dashboard")[0];
    // The expected day is the fake clock's local one, because around midnight the UTC date can
    // differ.
    const QDate today = m_clock.now().toLocalTime().date();
    EXPECT_EQ(queryValue(first, "to"), AdminOpsRepository::dayText(today));
    // The default range is 30 days: one ending on 2026-01-30 would start on 2026-01-01, which is
    // 29 days earlier.
    EXPECT_EQ(queryValue(first, "from"), AdminOpsRepository::dayText(today.addDays(-29)));
    ASSERT_TRUE(cubit.state().data);
    EXPECT_EQ(*cubit.state().data, AdminDashboardModel{});

    runTask(cubit.selectPreset(1));
    const RecordedRequest one = sent("GET", "/v2/admin/dashboard").back();
    // One day means that the range starts and ends on the same date.
    EXPECT_EQ(queryValue(one, "from"), queryValue(one, "to"));

    // Days later, and an hour off: the range still counts whole days.
    m_clock.advance(std::chrono::hours(24 * 40 + 1));
    // Today has moved by 40 days and an hour since the cubit was made, so a date remembered from
    // the first load would fail here. Seven days reach back six.
    runTask(cubit.selectPreset(7));
    const QDate later = m_clock.now().toLocalTime().date();
    const RecordedRequest seven = sent("GET", "/v2/admin/dashboard").back();
    EXPECT_EQ(queryValue(seven, "from"), AdminOpsRepository::dayText(later.addDays(-6)));

    // A custom range goes out exactly as chosen, here with both ends on one day.
    runTask(cubit.selectCustom({QDate(2026, 3, 5), QDate(2026, 3, 5)}));
    const RecordedRequest custom = sent("GET", "/v2/admin/dashboard").back();
    EXPECT_EQ(queryValue(custom, "from"), u"2026-03-05");
    EXPECT_EQ(queryValue(custom, "to"), u"2026-03-05");
    runTask(cubit.selectPreset(30));
    // Going back to a preset drops the custom range from the state.
    EXPECT_FALSE(cubit.state().custom);
}

// Two selections overlap and the older one is answered last; the state has to show the newer one.
// A failed load afterwards must leave the shown figures alone.
TEST_F(AdminConsoleDataTest, DashboardAppliesOnlyTheCurrentSelectionsAnswer)
{
    m_server.onRequest("GET", "/v2/admin/dashboard", [](const RecordedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        const QDate from = QDate::fromString(query.queryItemValue("from"), Qt::ISODate);
        const QDate to = QDate::fromString(query.queryItemValue("to"), Qt::ISODate);
        // The order count in each answer equals the days asked for, so the number in the state
        // tells which request filled it: from day 1 to day 90 is 89 steps plus one.
        const qint64 days = from.daysTo(to) + 1;
        ScriptedResponse answer = ScriptedResponse::json(
            200, QByteArray::fromStdString(ordered_json{{"orders", {{"orders", days}}}}.dump()));
        // Holding back the 7-day answer makes it arrive after the 90-day one, though it was asked
        // for first.
        if (days == 7)
            answer.delay = std::chrono::milliseconds(300);
        return answer;
    });
    AdminDashboardCubit cubit;
    // launch() does not wait for the task, so both requests are under way together; the next line
    // waits for the second only.
    launch(cubit.selectPreset(7));
    runTask(cubit.selectPreset(90));
    ASSERT_TRUE(cubit.state().data);
    EXPECT_EQ(cubit.state().data->orders, 90);
    // The 7-day answer comes last and is dropped.
    waitUntil([&] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(cubit.state().data->orders, 90);
    // The dropped answer must not leave the loading mark behind either.
    EXPECT_FALSE(cubit.state().loading);

    m_server.on("GET", "/v2/admin/dashboard", ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"));
    runTask(cubit.selectPreset(1));
    // After the 500 the last good figures remain next to the error, while the selection has
    // already moved on to one day.
    EXPECT_EQ(cubit.state().data->orders, 90);
    EXPECT_TRUE(cubit.state().errorCode);
    EXPECT_EQ(cubit.state().presetDays, 1);
}

// Checks the queries and bodies of the loyalty calls. Bodies are compared as whole texts, so a
// change in the order of keys fails as well as a change in content.
TEST_F(AdminConsoleDataTest, LoyaltyCallsSendTheirBodiesInOrder)
{
    m_server.on("GET", "/v2/admin/loyalty/customers",
                ScriptedResponse::json(200, R"({"items": [{"userId": "u1"}], "total": 41, "hasMore": true})"));
    m_server.on("GET", "/v2/admin/loyalty/grants", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("POST", "/v2/admin/loyalty/adjust", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/admin/loyalty/bulk-adjust",
                ScriptedResponse::json(200, R"({"applied": 3, "skipped": 2})"));
    const AdminOpsRepository ops;
    const AdminLoyaltyCustomersPageModel customers = runTask(ops.loyaltyCustomers(1, 20, "   "));
    EXPECT_EQ(customers.items.size(), 1u);
    // Total and hasMore come from the server's answer: 41 is reported although the page has one
    // item.
    EXPECT_EQ(customers.total, 41);
    EXPECT_TRUE(customers.hasMore);
    EXPECT_EQ(queryValue(sent("GET", "/v2/admin/loyalty/customers")[0], "search"), u"");
    // A search of blanks must leave the key out altogether, which the empty value on the line
    // above cannot prove by itself.
    EXPECT_FALSE(QUrlQuery(QString::fromUtf8(sent("GET", "/v2/admin/loyalty/customers")[0].rawQuery))
                     .hasQueryItem("search"));
    runTask(ops.loyaltyCustomers(1, 5, "  Sita "));
    // Surrounding blanks are trimmed before the search is sent.
    EXPECT_EQ(queryValue(sent("GET", "/v2/admin/loyalty/customers")[1], "search"), u"Sita");
    runTask(ops.loyaltyGrants(2));
    // The call names no limit, and 20 is sent.
    EXPECT_EQ(queryValue(sent("GET", "/v2/admin/loyalty/grants")[0], "limit"), u"20");

    const AdminOpsRepository::LoyaltyAdjust adjust{
        .userId = "u1", .points = -50, .note = "", .orderNumber = "  ", .idempotencyKey = "k1"};
    runTask(ops.adjustLoyaltyPoints(adjust));
    // The blank order number is left out, but the empty note is still sent as "". The idempotency
    // key goes out as the caller gave it.
    EXPECT_EQ(sent("POST", "/v2/admin/loyalty/adjust")[0].body,
              R"({"userId":"u1","points":-50,"note":"","idempotencyKey":"k1"})");
    const AdminOpsRepository::LoyaltyBulkAdjust all{
        .target = "all", .points = 10, .note = "Dashain", .idempotencyKey = "k2"};
    // The skipped count is read back from the answer scripted above.
    EXPECT_EQ(runTask(ops.bulkAdjustLoyaltyPoints(all)).skipped, 2);
    const AdminOpsRepository::LoyaltyBulkAdjust merchant{.target = "merchant",
                                                         .dealerId = "d1",
                                                         .userIds = QStringList{"u1", "u2"},
                                                         .points = 5,
                                                         .note = "n",
                                                         .idempotencyKey = "k3"};
    runTask(ops.bulkAdjustLoyaltyPoints(merchant));
    const QList<RecordedRequest> bulk = sent("POST", "/v2/admin/loyalty/bulk-adjust");
    // With target "all" no dealer or user list was set, so neither key appears; for a merchant
    // both stand between "target" and "points".
    EXPECT_EQ(bulk[0].body, R"({"target":"all","points":10,"note":"Dashain","idempotencyKey":"k2"})");
    EXPECT_EQ(bulk[1].body, R"({"target":"merchant","dealerId":"d1","userIds":["u1","u2"],)"
                            R"("points":5,"note":"n","idempotencyKey":"k3"})");
}

// A list made without a merchant must send no query at all, and one made with a merchant must send
// its id as dealerId.
TEST_F(AdminConsoleDataTest, ListsAskForTheirMerchantOnlyWhenGiven)
{
    m_server.on("GET", "/v2/admin/stock", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", "/v2/admin/roster", ScriptedResponse::json(200, R"({"groups": []})"));
    m_server.on("GET", "/v2/admin/service-areas", ScriptedResponse::json(200, R"({})"));
    AdminStockCubit all;
    runTask(all.reload());
    // The blank in the id shows that the value survives being encoded in the query.
    AdminStockCubit one(QStringLiteral("d 1"));
    runTask(one.reload(true));
    AdminRosterCubit roster(QStringLiteral("d1"));
    runTask(roster.reload());
    AdminAreaCubit areas;
    runTask(areas.reload());
    EXPECT_TRUE(sent("GET", "/v2/admin/stock")[0].rawQuery.isEmpty());
    EXPECT_EQ(queryValue(sent("GET", "/v2/admin/stock")[1], "dealerId"), u"d 1");
    EXPECT_EQ(queryValue(sent("GET", "/v2/admin/roster")[0], "dealerId"), u"d1");
    EXPECT_TRUE(sent("GET", "/v2/admin/service-areas")[0].rawQuery.isEmpty());
    // The service-area answer was an empty object without "items"; it still counts as loaded, not
    // as an error.
    EXPECT_TRUE(areas.state().isLoaded());
    EXPECT_TRUE(AdminRosterCubit::isEmpty(roster.state().value));
}

// Switching the status while the first list is still loading must not put the old status's rows
// under the new one.
TEST_F(AdminConsoleDataTest, ALateAnswerForAnotherStatusNeverLandsUnderTheSelectedOne)
{
    m_server.onRequest("GET", "/v2/admin/area-requests", [](const RecordedRequest &request) {
        const QString status = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("status");
        // The inner braces build a list with one object. Its id carries the status, such as
        // "seen-1", so a row shows which request it came from.
        ScriptedResponse answer = ScriptedResponse::json(
            200, QByteArray::fromStdString(
                     ordered_json{{"items", {{{"id", status.toStdString() + "-1"}}}}}.dump()));
        if (status == u"new")
            answer.delay = std::chrono::milliseconds(300);
        return answer;
    });
    AdminAreaRequestsCubit cubit;
    // load() starts the slow "new" request without waiting; the "seen" request overtakes it.
    cubit.load(QStringLiteral("new"));
    runTask(cubit.reloadStatus(QStringLiteral("seen")));
    // A pause of 600 ms lets the answer delayed by 300 ms arrive before the state is checked.
    waitUntil([&] { return false; }, std::chrono::milliseconds(600));
    ASSERT_TRUE(cubit.state().isLoaded());
    EXPECT_EQ(cubit.state().value.status, u"seen");
    ASSERT_EQ(cubit.state().value.items.size(), 1u);
    EXPECT_EQ(cubit.state().value.items[0].id, u"seen-1");
}

// An accepted triage is followed by a fresh list; a refused one comes back only through its
// result.
TEST_F(AdminConsoleDataTest, TriageReloadsOnSuccessAndReportsARefusal)
{
    m_server.on("GET", "/v2/admin/area-requests", ScriptedResponse::json(200, R"({"items": [{"id": "r1"}]})"));
    m_server.on("PATCH", "/v2/admin/area-requests/r1/triage", ScriptedResponse::json(200, "{}"));
    m_server.on("PATCH", "/v2/admin/area-requests/r2/triage",
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    AdminAreaRequestsCubit cubit;
    runTask(cubit.reloadStatus(QStringLiteral("new")));
    const WriteResult<bool> moved = runTask(cubit.setTriage("r1", "seen"));
    EXPECT_TRUE(moved.written());
    EXPECT_EQ(sent("PATCH", "/v2/admin/area-requests/r1/triage")[0].body, R"({"status":"seen"})");
    // One GET came from reloadStatus() and the second from the reload after the accepted change.
    EXPECT_EQ(sent("GET", "/v2/admin/area-requests").size(), 2);
    int emits = 0;
    // Counting starts after the successful change, so its state updates are not included.
    const Subscription counting = cubit.listen([&](const auto &) { ++emits; });
    const WriteResult<bool> refused = runTask(cubit.setTriage("r2", "seen"));
    EXPECT_FALSE(refused.written());
    EXPECT_EQ(refused.code(), u"forbidden");
    // No state was published, so the list on screen stays as it was and the caller has to show the
    // code.
    EXPECT_EQ(emits, 0);
}

// A second press while the first return is still on its way must be turned down without another
// request.
TEST_F(AdminConsoleDataTest, AReturnIsSentOnceWhilePressedAgain)
{
    m_server.on("GET", "/v2/admin/roster", ScriptedResponse::json(200, R"({"groups": []})"));
    m_server.on("POST", "/v2/admin/orders/o1/unassign", ScriptedResponse::json(200, "{}"));
    // The server keeps the answer back until releaseHeld(), which guarantees that the first call
    // is unfinished when the second begins.
    m_server.hold("POST", "/v2/admin/orders/o1/unassign");
    AdminRosterCubit cubit;
    std::optional<WriteResult<bool>> first;
    // The cubit and the result are parameters, not captures: the temporary lambda dies with this
    // statement, captures included, while the references point to locals of the test.
    launch([](AdminRosterCubit &c, std::optional<WriteResult<bool>> &out) -> QCoro::Task<void> {
        out = co_await c.unassign(QStringLiteral("o1"));
    }(cubit, first));
    const WriteResult<bool> second = runTask(cubit.unassign(QStringLiteral("o1")));
    // The second call ends as busy while the first is still held, so it does not queue behind it.
    EXPECT_EQ(second.end, WriteEnd::busy);
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->written());
    // The count is taken after both calls have ended, so one request is the final number.
    EXPECT_EQ(sent("POST", "/v2/admin/orders/o1/unassign").size(), 1);
    // The test did not load the roster itself; the successful return did.
    EXPECT_TRUE(cubit.state().isLoaded());
}

// A merchant's totals must come from all pages of accounts, and suspending must work with an empty
// 204 answer.
TEST_F(AdminConsoleDataTest, BusinessSummaryCoversEveryAccountAndTakesAnEmptyAnswer)
{
    m_server.on("GET", "/v2/admin/dealers/d1",
                ScriptedResponse::json(200, R"({"displayName": "Gas Ghar", "status": "active"})"));
    m_server.onRequest("GET", "/v2/dealers/d1/credit-accounts", [](const RecordedRequest &request) {
        const int page = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
        ordered_json items = ordered_json::array();
        // Pages 1 and 2 hold 50 accounts and page 3 holds 20, and hasMore turns false on page 3:
        // 120 in all.
        const int count = page < 3 ? 50 : 20;
        // Balances repeat as 500, 0, -200, so each page mixes accounts that owe, are even and are
        // in credit.
        for (int i = 0; i < count; ++i)
            items.push_back({{"name", "a"}, {"balance", i % 3 == 0 ? 500 : (i % 3 == 1 ? 0 : -200)},
                             {"cylinders", 1}});
        return ScriptedResponse::json(
            200, QByteArray::fromStdString(ordered_json{{"items", items}, {"hasMore", page < 3}}.dump()));
    });
    m_server.on("POST", "/v2/admin/dealers/d1/suspend", ScriptedResponse::json(204, ""));
    BusinessDetailCubit cubit(QStringLiteral("d1"));
    runTask(cubit.reload());
    ASSERT_TRUE(cubit.state().isLoaded());
    const BusinessDetailData &data = cubit.state().value;
    EXPECT_EQ(data.accounts.size(), 120u);
    EXPECT_EQ(data.cylindersOut(), 120);
    // Every third account owes 500: 17 + 17 + 7 of them.
    EXPECT_EQ(data.outstanding(), 41 * 500);
    for (const RecordedRequest &request : sent("GET", "/v2/dealers/d1/credit-accounts"))
        EXPECT_EQ(queryValue(request, "limit"), u"50");

    // The changed answer is set up before suspend() is called, since the new status reaches the
    // state through a fresh read of the dealer.
    m_server.on("GET", "/v2/admin/dealers/d1",
                ScriptedResponse::json(200, R"({"displayName": "Gas Ghar", "status": "suspended"})"));
    const WriteResult<bool> suspended = runTask(cubit.suspend());
    EXPECT_TRUE(suspended.written());
    ASSERT_TRUE(cubit.state().isLoaded());
    EXPECT_FALSE(cubit.state().value.detail.isActive());
}

// Tests the two sums on plain data, without a server.
TEST(BusinessDetailDataTest, OwedCountsOnlyWhatIsOwed)
{
    BusinessDetailData data;
    for (const qint64 balance : {500, 0, -200})
        data.accounts.push_back(CreditAccountModel{.balance = balance});
    data.accounts[0].cylinders = 3;
    data.accounts[1].cylinders = -1;
    // Only the 500 counts; the -200 of another account does not reduce it.
    EXPECT_EQ(data.outstanding(), 500);
    // Cylinders are a plain sum in which negatives do count: 3 - 1 = 2.
    EXPECT_EQ(data.cylindersOut(), 2);
}

}  // namespace
}  // namespace vorna::test
