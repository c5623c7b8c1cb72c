// The loyalty documents and holders over the fake platform: lenient and strict readers, the
// grant history's paging across reloads, the customer search, both grants with their keys
// kept across a lost answer, and the customers list's latest search.
#include "features/admin_loyalty/presentation/cubit/admin_loyalty_cubit.h"
#include "features/admin_loyalty/presentation/cubit/admin_loyalty_customers_cubit.h"
#include "features/admin_loyalty/presentation/cubit/admin_loyalty_grant_writes.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds the JSON body of one page of grants with a row per id. Apart from the id the rows are
// identical, so a test can tell pages apart by ids alone.
QByteArray grantsPage(std::initializer_list<const char *> ids, int page, bool hasMore)
{
    // Starting from an explicit array makes an empty id list dump as [] and not as null, which is
    // what a default-constructed value would give.
    ordered_json items = ordered_json::array();
    for (const char *id : ids)
        items.push_back({{"id", id}, {"kind", "single"}, {"points", 5}});
    return QByteArray::fromStdString(
        ordered_json{{"items", items}, {"page", page}, {"hasMore", hasMore}}.dump());
}

// Flattens the shown history to its ids in display order, so that one comparison checks the
// content, the order and the absence of duplicates. A row without an id becomes "?" and still
// counts in the comparison.
QStringList grantIds(const AdminLoyaltyState &state)
{
    QStringList ids;
    for (const AdminLoyaltyGrantRow &row : state.grants)
        ids << row.id.value_or(QStringLiteral("?"));
    return ids;
}

class AdminLoyaltyDataTest : public AppFixture
{
protected:
    AdminLoyaltyDataTest()
    {
        // The expiry is taken from the fixture's clock, 3600 seconds ahead. A test that moves this
        // clock must stay inside that hour if the token is to remain valid; the six-minute step
        // further down does.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    // Returns the matching requests in the order the server recorded them, which is why tests can
    // index them as first, second and so on. The path must match exactly and excludes the query,
    // so all pages of one list are counted together.
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    static QString queryOf(const RecordedRequest &request) { return QString::fromUtf8(request.rawQuery); }
    // Both at() and get() throw when the key is absent or is not a string, so a body without a key
    // fails the test and cannot pass as two equal empty keys.
    static QString keyOf(const RecordedRequest &request)
    {
        return QString::fromStdString(
            ordered_json::parse(request.body.toStdString()).at("idempotencyKey").get<std::string>());
    }
};

TEST(AdminLoyaltyModelsTest, ReadGrantsLenientlyAndNumbersStrictly)
{
    const auto grants = AdminLoyaltyGrantsPageModel::fromMap(ordered_json::parse(R"({
        "items": [{"title": 7, "points": -12.9},
                  3,
                  {"id": "g2", "kind": "bulk", "createdAt": "2026-01-05T04:15:00Z"},
                  {"id": "g3", "createdAt": "yesterday"}],
        "hasMore": "true"})"));
    // The bare 3 is dropped without failing the page, so four elements leave three rows and the
    // indexes shift: items[1] is g2 and items[2] is g3.
    ASSERT_EQ(grants.items.size(), 3u);
    EXPECT_EQ(grants.page, 1);
    // The answer holds the string "true", not a boolean, and that reads as false.
    EXPECT_FALSE(grants.hasMore);
    EXPECT_FALSE(grants.items[0].id);
    EXPECT_FALSE(grants.items[0].isBulk());
    EXPECT_EQ(grants.items[0].title, u"7");
    // Fractions are cut toward zero: -12.9 gives -12, where rounding down would give -13.
    EXPECT_EQ(grants.items[0].points, -12);
    EXPECT_TRUE(grants.items[1].isBulk());
    EXPECT_FALSE(grants.items[1].target);
    EXPECT_EQ(grants.items[1].createdAt,
              QDateTime(QDate(2026, 1, 5), QTime(4, 15), Qt::UTC));
    // An unreadable date costs the row only its date; g3 itself stays in the list.
    EXPECT_FALSE(grants.items[2].createdAt);
    EXPECT_TRUE(AdminLoyaltyGrantsPageModel::fromMap(ordered_json::object()).items.empty());
    EXPECT_EQ(AdminLoyaltyBulkResult::fromMap(ordered_json::parse(R"({"applied": 4})")).skipped, 0);

    // A customers page refuses any element that is no object, and every count that is no
    // number; a grant page a list that is none.
    for (const char *refused : {R"({"items": [{"userId": "u1"}, 3]})",
                                R"({"items": [{"points": "5"}]})", R"({"limit": "20"})",
                                R"({"total": true})"}) {
        // The first case puts a valid customer beside the 3: one bad element refuses the whole
        // page, whereas the grants reader above skips it.
        EXPECT_THROW(AdminLoyaltyCustomersPageModel::fromMap(ordered_json::parse(refused)),
                     ModelFormatError)
            << refused;
    }
    EXPECT_THROW(AdminLoyaltyGrantsPageModel::fromMap(ordered_json::parse(R"({"items": "x"})")),
                 ModelFormatError);
    EXPECT_THROW(AdminLoyaltyMerchantsModel::fromMap(
                     ordered_json::parse(R"({"items": [{"customerCount": "9"}]})")),
                 ModelFormatError);
    // Here the leniency is the other way round from the grants page: a list that is no array reads
    // as empty instead of throwing. A fractional total is still a number, so 240.7 is accepted and
    // cut to 240.
    const auto customers = AdminLoyaltyCustomersPageModel::fromMap(
        ordered_json::parse(R"({"items": "none", "total": 240.7, "limit": 20})"));
    EXPECT_TRUE(customers.items.empty());
    EXPECT_EQ(customers.total, 240);
    EXPECT_EQ(customers.page, 1);
}

TEST(AdminLoyaltyKeyTest, IsTimeThenSystemRandomDigits)
{
    // Both keys are made from the same instant, so whatever differs between them must come from
    // the random part.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC);
    const QString first = newGrantKey(at);
    const QString second = newGrantKey(at);
    // Each part is either 0 or starts with a nonzero digit, so neither may be padded with zeros.
    const QRegularExpression shape(QStringLiteral("^(0|[1-9][0-9]*)-(0|[1-9][0-9]*)$"));
    for (const QString &key : {first, second}) {
        ASSERT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
        // The time part is in microseconds: 1767225600123 ms times 1000 is 1767225600123000.
        EXPECT_EQ(key.section(QLatin1Char('-'), 0, 0), u"1767225600123000");
        // The random part stays below 2^32. Its largest value, 4294967295, does not fit a signed
        // 32-bit integer, hence the 64-bit conversion.
        EXPECT_LT(key.section(QLatin1Char('-'), 1).toULongLong(), 4294967296ull);
    }
    EXPECT_NE(first, second);
}

TEST_F(AdminLoyaltyDataTest, HistoryPagesOnAndAReloadDropsTheOlderPage)
{
    m_server.onSequence("GET", "/v2/admin/loyalty/grants",
                        {ScriptedResponse::json(200, grantsPage({"g1", "g2"}, 1, true))});
    AdminLoyaltyCubit cubit;
    // The state reports loading from construction on, before any request has been made.
    EXPECT_TRUE(cubit.state().grantsLoading);
    cubit.loadMoreGrants();  // nothing read yet: no further page
    runTask(cubit.loadGrants());
    EXPECT_EQ(grantIds(cubit.state()), (QStringList{"g1", "g2"}));
    EXPECT_FALSE(cubit.state().grantsLoading);

    // A failed further page asks for the same page again; a repeated id shows once.
    m_server.onSequence("GET", "/v2/admin/loyalty/grants",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, grantsPage({"g2", "g3"}, 2, true))});
    cubit.loadMoreGrants();
    // loadMoreGrants gives nothing to await, so the test watches loadingMore. This works because
    // the flag is already raised when the call returns.
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().loadingMore; }));
    // A failed further page leaves grantsError empty; that field reports on loading the first
    // page.
    EXPECT_FALSE(cubit.state().grantsError);
    cubit.loadMoreGrants();
    cubit.loadMoreGrants();  // while one loads: nothing more
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().loadingMore; }));
    // g2 is on both pages and keeps the place it had from the first.
    EXPECT_EQ(grantIds(cubit.state()), (QStringList{"g1", "g2", "g3"}));
    const QList<RecordedRequest> asked = sent("GET", "/v2/admin/loyalty/grants");
    // One first page, one failed page 2 and one repeated page 2 make three. The call before the
    // first load and the second of the two back-to-back calls therefore sent nothing.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(queryOf(asked[1]), u"page=2&limit=20");
    EXPECT_EQ(queryOf(asked[2]), u"page=2&limit=20");

    // A grant reloads the history while page 3 is on its way: the old page never lands on
    // the new list.
    m_server.hold("GET", "/v2/admin/loyalty/grants");
    cubit.loadMoreGrants();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.on("GET", "/v2/admin/loyalty/grants",
                ScriptedResponse::json(200, grantsPage({"g9"}, 1, false)));
    m_server.on("POST", "/v2/admin/loyalty/adjust", ScriptedResponse::json(200, "{}"));
    const AdminOpsRepository::LoyaltyAdjust adjust{.userId = "u1", .points = 5, .note = "n"};
    // The task is kept and not yet run to its end, because the held answers may be released only
    // after its reload has reached the server as well.
    auto grant = cubit.grantSingle(adjust);
    // Only GETs of the history are held, so the POST goes through. The two held requests are page
    // 3 and the first-page reload that the successful grant started.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 2; }));
    EXPECT_TRUE(cubit.state().grantsLoading);
    cubit.loadMoreGrants();  // the first page is loading: nothing
    m_server.releaseHeld();
    EXPECT_TRUE(runTask(std::move(grant)).written);
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().loadingMore; }));
    EXPECT_EQ(grantIds(cubit.state()), QStringList{"g9"});
    EXPECT_FALSE(cubit.state().hasMore);
    // Three requests from before, page 3 and the reload make five, so the loadMoreGrants call
    // during the reload sent nothing.
    EXPECT_EQ(sent("GET", "/v2/admin/loyalty/grants").size(), 5);
}

TEST_F(AdminLoyaltyDataTest, AFailedFirstPageKeepsTheRowsAndMerchantsRetry)
{
    m_server.on("GET", "/v2/admin/loyalty/grants",
                ScriptedResponse::json(200, grantsPage({"g1"}, 1, false)));
    m_server.onSequence("GET", "/v2/admin/loyalty/merchants",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"items": [{"dealerId": "d1",
                             "name": "Ram Gas", "customerCount": 12}], "allCustomers": 240})")});
    AdminLoyaltyCubit cubit;
    runTask(cubit.loadGrants());
    // From here on each history request fails, which sets up the failing reload below.
    m_server.on("GET", "/v2/admin/loyalty/grants",
                ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"));
    m_server.on("POST", "/v2/admin/loyalty/bulk-adjust", ScriptedResponse::json(409, R"({"error": {"code": "conflict"}})"));
    const AdminOpsRepository::LoyaltyBulkAdjust refused{.target = "all", .points = 1, .note = "n"};
    const AdminLoyaltyGrantOutcome outcome = runTask(cubit.grantBulk(refused));
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.code, u"conflict");
    // Refused grants leave the history alone; a reload that fails keeps its rows.
    EXPECT_EQ(sent("GET", "/v2/admin/loyalty/grants").size(), 1);
    m_clock.advance(std::chrono::minutes(6));
    runTask(cubit.loadGrants());
    EXPECT_EQ(grantIds(cubit.state()), QStringList{"g1"});
    // Rows and error stand side by side in the state: the failure is reported without clearing
    // what was already shown.
    EXPECT_EQ(cubit.state().grantsError, u"serverError");

    runTask(cubit.loadMerchants());
    EXPECT_EQ(cubit.state().merchantsError, u"serverError");
    // After a failure merchants holds no value at all, which keeps "not read" distinct from a list
    // that was read and is empty.
    EXPECT_FALSE(cubit.state().merchants);
    runTask(cubit.loadMerchants());
    EXPECT_FALSE(cubit.state().merchantsError);
    ASSERT_TRUE(cubit.state().merchants);
    // The overall count is read from its own field and is not summed from the merchants, whose
    // only entry here has 12.
    EXPECT_EQ(cubit.state().merchants->allCustomers, 240);
    EXPECT_EQ(cubit.state().merchants->items.at(0).customerCount, 12);
}

TEST_F(AdminLoyaltyDataTest, SearchAsksForFiveTrimmedAndNothingForBlanks)
{
    // The server answers with six rows although five are asked for, so the size check below proves
    // that the cubit itself cuts the list.
    m_server.on("GET", "/v2/admin/loyalty/customers", ScriptedResponse::json(200, R"({"items": [
        {"userId": "u1"}, {"userId": "u2"}, {"userId": "u3"}, {"userId": "u4"}, {"userId": "u5"},
        {"userId": "u6"}]})"));
    AdminLoyaltyCubit cubit;
    EXPECT_TRUE(runTask(cubit.searchCustomers("   ")).empty());
    // This looks at requests to every path, so creating the cubit has not sent anything either.
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_EQ(runTask(cubit.searchCustomers("  Sita ")).size(), 5u);
    EXPECT_EQ(queryOf(sent("GET", "/v2/admin/loyalty/customers").at(0)),
              u"search=Sita&page=1&limit=5");
    m_server.on("GET", "/v2/admin/loyalty/customers", ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"));
    // A failed search reaches the caller as an exception, unlike a failed grant, which returns an
    // outcome carrying the error code.
    EXPECT_THROW(runTask(cubit.searchCustomers("Hari")), ApiException);
}

TEST_F(AdminLoyaltyDataTest, ALostGrantIsSentAgainWithItsKeyAndNewFiguresTakeANewOne)
{
    m_server.on("GET", "/v2/admin/loyalty/grants", ScriptedResponse::json(200, R"({"items": []})"));
    // With a dropped answer the client cannot tell whether the grant was applied. The test posts
    // four times against two scripted answers and relies on the last one being repeated.
    m_server.onSequence("POST", "/v2/admin/loyalty/adjust",
                        {ScriptedResponse::dropped(), ScriptedResponse::json(200, "{}")});
    AdminLoyaltyCubit cubit;
    const AdminOpsRepository::LoyaltyAdjust deduct{
        .userId = "u1", .points = -50, .note = "Refund", .orderNumber = "  "};
    const AdminLoyaltyGrantOutcome lost = runTask(cubit.grantSingle(deduct));
    EXPECT_FALSE(lost.written);
    EXPECT_EQ(lost.code, u"networkError");
    // A grant with no confirmed success does not reload the history; the first reload follows the
    // successful repeat.
    EXPECT_TRUE(sent("GET", "/v2/admin/loyalty/grants").isEmpty());
    EXPECT_TRUE(runTask(cubit.grantSingle(deduct)).written);
    EXPECT_EQ(sent("GET", "/v2/admin/loyalty/grants").size(), 1);
    // The same figures after a success are a new grant.
    EXPECT_TRUE(runTask(cubit.grantSingle(deduct)).written);
    AdminOpsRepository::LoyaltyAdjust more = deduct;
    more.points = -60;
    EXPECT_TRUE(runTask(cubit.grantSingle(more)).written);

    const QList<RecordedRequest> posts = sent("POST", "/v2/admin/loyalty/adjust");
    ASSERT_EQ(posts.size(), 4);
    // The body is compared byte for byte, so field order matters, and the blank orderNumber must
    // be left out entirely. The key differs on every run and is therefore spliced in from the
    // request itself.
    EXPECT_EQ(posts[0].body, QByteArray(R"({"userId":"u1","points":-50,"note":"Refund","idempotencyKey":")") +
                                 keyOf(posts[0]).toUtf8() + "\"}");
    // The key lives until a success: posts 0 and 1 share one, while posts 2 and 3 each follow a
    // success and carry a fresh one.
    EXPECT_EQ(keyOf(posts[1]), keyOf(posts[0]));
    EXPECT_NE(keyOf(posts[2]), keyOf(posts[1]));
    EXPECT_NE(keyOf(posts[3]), keyOf(posts[2]));
}

TEST_F(AdminLoyaltyDataTest, BulkGrantSendsItsTargetAndKeepsItsKeyAcrossALostAnswer)
{
    m_server.on("GET", "/v2/admin/loyalty/grants", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.onSequence("POST", "/v2/admin/loyalty/bulk-adjust",
                        {ScriptedResponse::dropped(),
                         ScriptedResponse::json(200, R"({"applied": 9, "skipped": 3})")});
    AdminLoyaltyCubit cubit;
    const AdminOpsRepository::LoyaltyBulkAdjust picked{
        .target = "users", .userIds = QStringList{"u2", "u1"}, .points = 10, .note = "Dashain"};
    EXPECT_FALSE(runTask(cubit.grantBulk(picked)).written);
    const AdminLoyaltyGrantOutcome done = runTask(cubit.grantBulk(picked));
    // This must stop the test on failure, since the next line dereferences bulk, which is filled
    // from the server's answer.
    ASSERT_TRUE(done.written);
    EXPECT_EQ(done.bulk->skipped, 3);
    const QList<RecordedRequest> posts = sent("POST", "/v2/admin/loyalty/bulk-adjust");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(keyOf(posts[1]), keyOf(posts[0]));
    // The user ids go out in the order they were picked, u2 before u1. The match stops just before
    // the key's value, which changes with each run.
    EXPECT_TRUE(posts[1].body.startsWith(
        R"({"target":"users","userIds":["u2","u1"],"points":10,"note":"Dashain","idempotencyKey":)"));
}

TEST_F(AdminLoyaltyDataTest, CustomersListKeepsTheLatestSearchAndTheFirstTotal)
{
    AdminLoyaltyCustomersCubit cubit;
    m_server.onRequest("GET", "/v2/admin/loyalty/customers", [](const RecordedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        const QString search = query.queryItemValue("search");
        const int page = query.queryItemValue("page").toInt();
        ordered_json items = ordered_json::array();
        // The user id joins search and page, as in "ram1", so each row shows which request it came
        // from.
        items.push_back({{"userId", QString(search + QString::number(page)).toStdString()}, {"points", 5}});
        // The total differs by request: 999 for "ra", 239 for page 1 and 238 for page 2 of the
        // other search. The summary thus reveals which answer set it.
        ordered_json answer = {{"items", items}, {"total", search == u"ra" ? 999 : 240 - page},
                               {"hasMore", page < 2}};
        // Page 1 leaves the field out, so the reader has to fall back on its default of 1.
        if (page > 1)
            answer["page"] = page;
        ScriptedResponse response = ScriptedResponse::json(200, QByteArray::fromStdString(answer.dump()));
        // The answer to the older search comes last.
        if (search == u"ra")
            response.delay = std::chrono::milliseconds(150);
        return response;
    });
    cubit.load(QStringLiteral("ra"));
    // The older request must have reached the server before the reload starts; otherwise two
    // searches would not be under way together.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() == 1; }));
    runTask(cubit.reload(QStringLiteral("ram ")));
    QElapsedTimer waited;
    waited.start();
    // Used as a pause that keeps events running: 300 ms of real time is twice the delay of the
    // older answer, so that answer has had time to arrive and be discarded.
    waitUntil([&] { return waited.elapsed() > 300; });
    ASSERT_EQ(cubit.state().items.size(), 1u);
    EXPECT_EQ(cubit.state().items[0].userId, u"ram1");
    EXPECT_EQ(cubit.state().summary, 239);
    cubit.loadMore();
    ASSERT_TRUE(waitUntil([&] { return cubit.state().status == PagedListStatus::loaded; }));
    ASSERT_EQ(cubit.state().items.size(), 2u);
    // Page 2 reported 238, yet the summary keeps the 239 of the first page.
    EXPECT_EQ(cubit.state().summary, 239);
    EXPECT_FALSE(cubit.state().hasMore);
    const QList<RecordedRequest> asked = sent("GET", "/v2/admin/loyalty/customers");
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(queryOf(asked[1]), u"search=ram&page=1&limit=20");
    EXPECT_EQ(queryOf(asked[2]), u"search=ram&page=2&limit=20");
    // Trimming applies only to the request; the cubit keeps the query as typed, trailing space
    // included.
    EXPECT_EQ(cubit.query(), u"ram ");
}

}  // namespace
}  // namespace vorna::test
