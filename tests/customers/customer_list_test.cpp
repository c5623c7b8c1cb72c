// The dealer's customer records, their endpoints and the list's holder against the fake
// server.
#include "features/customers/data/models/customer_model.h"
#include "features/customers/data/repository/customer_repository.h"
#include "features/customers/presentation/customer_list_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

// Checks how customer records are read from JSON and how the list holder loads, creates and
// updates them. The parsing case needs no server; the others sign in, script the endpoints and
// mostly await the holder's tasks, so a finished task means its request and any reload are done.
// Writes are judged by the exact body recorded and by the read that follows or, after a refusal,
// does not. The holder remembers its last search, which ties the cases for loading and writing
// together.
const char *const kListTestCustomersPath = "/v2/dealers/d1/customers";

class CustomerListTest : public AppFixture
{
protected:
    CustomerListTest()
    {
        // One hour of validity by the fixture's clock, so the token is current when the first
        // request goes out.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // Gives up after 400 waits of 5 ms, about two seconds.
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    // Matches keep the order of arrival, so last() is the newest. Calling last() on an empty QList
    // is invalid, so a caller must know that a request was made.
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests())
            if (request.method == method && request.path == path)
                found.push_back(request);
        return found;
    }
};

TEST(CustomerModelTest, ReadsLeniently)
{
    // parse() throws on malformed text, so the leniency tested here concerns valid JSON of an
    // unexpected shape.
    const auto read = [](const char *text) {
        return CustomerModel::fromMap(nlohmann::ordered_json::parse(text));
    };
    const CustomerModel fallback = read(R"({"_id": 7, "customPricing": {"gasPrice": 975.5}})");
    EXPECT_EQ(fallback.id, u"7");
    // 975.5 becomes 975: the fraction is cut off, as rounding would have given 976.
    EXPECT_EQ(fallback.gasPrice, 975);
    EXPECT_EQ(fallback.deliveryFee, std::nullopt);
    EXPECT_TRUE(fallback.hasCustomPricing());

    // Each row gives a map and what must come out of it. A null id falls back to "_id", while a
    // usable one wins over it. Flags need real JSON booleans: "true" and 1 both read as false. A
    // date that is not a parseable string leaves the order time empty. One usable price is enough
    // for custom pricing, so deliveryFee 150 counts beside the unusable text "900". An array in
    // place of a map yields the defaults.
    const struct
    {
        const char *map;
        const char *id;
        bool pinned;
        bool reseller;
        bool hasOrder;
        bool custom;
    } cases[] = {
        {R"({"id": "c1", "_id": "x", "pinned": true, "isReseller": true})", "c1", true, true, false,
         false},
        {R"({"id": null, "_id": "x"})", "x", false, false, false, false},
        {R"({})", "", false, false, false, false},
        {R"({"pinned": "true", "isReseller": 1})", "", false, false, false, false},
        {R"({"lastOrderAt": "yesterday"})", "", false, false, false, false},
        {R"({"lastOrderAt": 12})", "", false, false, false, false},
        {R"({"lastOrderAt": "2025-03-05T06:00:00Z"})", "", false, false, true, false},
        {R"({"customPricing": null})", "", false, false, false, false},
        {R"({"customPricing": {"deliveryFee": 150, "gasPrice": "900"}})", "", false, false, false,
         true},
        {R"([1, 2])", "", false, false, false, false},
    };
    for (const auto &testCase : cases) {
        const CustomerModel customer = read(testCase.map);
        EXPECT_EQ(customer.id, QString::fromUtf8(testCase.id)) << testCase.map;
        EXPECT_EQ(customer.pinned, testCase.pinned) << testCase.map;
        EXPECT_EQ(customer.isReseller, testCase.reseller) << testCase.map;
        EXPECT_EQ(customer.lastOrderAt.has_value(), testCase.hasOrder) << testCase.map;
        EXPECT_EQ(customer.hasCustomPricing(), testCase.custom) << testCase.map;
    }
    // An empty name is treated like a missing one, so the phone number stands in for it.
    const CustomerModel nameless = read(R"({"phone": "9812345678", "name": ""})");
    EXPECT_EQ(nameless.displayName(), u"9812345678");
}

TEST_F(CustomerListTest, TheSearchIsTrimmedAndTheLatestLoadWins)
{
    // Only the search "slow" is held back, which lets a request sent first be answered last.
    m_server.onRequest("GET", kListTestCustomersPath, [](const RecordedRequest &request) {
        if (request.rawQuery == "q=slow") {
            ScriptedResponse late = ScriptedResponse::json(200, R"({"items": [{"id": "old"}]})");
            late.delay = std::chrono::milliseconds(300);
            return late;
        }
        return ScriptedResponse::json(200, R"({"items": [{"id": "c1", "name": "Sita"}]})");
    });
    CustomerListCubit list(QStringLiteral("d1"));
    runTask(list.reload(QStringLiteral("  sita ")));
    ASSERT_TRUE(list.state().is<CustomerListLoaded>());
    EXPECT_EQ(list.state().as<CustomerListLoaded>()->q, u"sita");
    EXPECT_EQ(requestsTo("GET", kListTestCustomersPath).last().rawQuery, "q=sita");

    runTask(list.reload(QStringLiteral("   ")));
    EXPECT_EQ(requestsTo("GET", kListTestCustomersPath).last().rawQuery, "")
        << "a blank search: no q";
    EXPECT_EQ(list.state().as<CustomerListLoaded>()->q, u"");

    // An older load answering after a newer one is dropped.
    list.load(QStringLiteral("slow"));
    list.load(QStringLiteral("new"));
    ASSERT_TRUE(waitFor([&] { return list.state().is<CustomerListLoaded>(); }));
    // Outlasts the 300 ms delay, so the old answer has arrived by the time the list is checked.
    // Without this pause the test would pass even if that answer overwrote the list.
    QTest::qWait(400);
    ASSERT_EQ(list.state().as<CustomerListLoaded>()->customers.size(), 1u);
    EXPECT_EQ(list.state().as<CustomerListLoaded>()->customers[0].id, u"c1");
    EXPECT_EQ(list.state().as<CustomerListLoaded>()->q, u"new");

    // A list element that is no object fails the read.
    m_server.on("GET", kListTestCustomersPath, ScriptedResponse::json(200, R"({"items": [1]})"));
    runTask(list.pull(QStringLiteral("new")));
    EXPECT_TRUE(list.state().is<CustomerListError>());
}

TEST_F(CustomerListTest, UpdatesWriteKeyByKeyAndReloadWithTheLastSearch)
{
    m_server.on("GET", kListTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("PATCH", "/v2/dealers/d1/customers/c1",
                ScriptedResponse::json(200, R"({"id": "c1"})"));
    CustomerListCubit list(QStringLiteral("d1"));
    runTask(list.reload(QStringLiteral(" ram ")));
    // Fields not named keep their defaults, so this customer is unpinned and has a delivery fee
    // but no gas price.
    const CustomerModel customer{
        .id = QStringLiteral("c1"), .phone = QStringLiteral("9812345678"), .deliveryFee = 150};

    // Each price comes as a value and a clear flag, giving three results: a null, a number or no
    // key. The flag beats the value, so 900 with clearGas writes null. Zero is a real price and is
    // written as 0. With neither value nor flag the key is left out, and an empty object is still
    // sent. A fee of 150 is written although the customer already has it.
    const struct
    {
        std::optional<qint64> gas;
        bool clearGas;
        std::optional<qint64> fee;
        bool clearFee;
        const char *body;
    } cases[] = {
        {std::nullopt, true, 150, false, R"({"gasPrice":null,"deliveryFee":150})"},
        {900, true, std::nullopt, true, R"({"gasPrice":null,"deliveryFee":null})"},
        {0, false, std::nullopt, false, R"({"gasPrice":0})"},
        {std::nullopt, false, std::nullopt, false, R"({})"},
    };
    for (const auto &testCase : cases) {
        const CustomerWriteOutcome outcome = runTask(list.setPricing(
            customer, testCase.gas, testCase.clearGas, testCase.fee, testCase.clearFee));
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(requestsTo("PATCH", "/v2/dealers/d1/customers/c1").last().body, testCase.body);
        EXPECT_EQ(requestsTo("GET", kListTestCustomersPath).last().rawQuery, "q=ram")
            << "the reload repeats the last search";
    }
    // The body carries the opposite of the pin in the record passed in: unpinned here, so true is
    // sent. The record is const and stays unpinned, so the later call asks for the same.
    const CustomerWriteOutcome pinned = runTask(list.togglePin(customer));
    EXPECT_TRUE(pinned.written);
    EXPECT_EQ(requestsTo("PATCH", "/v2/dealers/d1/customers/c1").last().body, R"({"pinned":true})");

    // A refused write leaves the list as it was: no reload.
    m_server.on("PATCH", "/v2/dealers/d1/customers/c1",
                ScriptedResponse::json(400, R"({"error": {"code": "invalidParameter"}})"));
    // Taken before the refused write, so that a single extra read would show up in the comparison.
    const int reads = m_server.requestCount("GET", kListTestCustomersPath);
    const CustomerWriteOutcome refused = runTask(list.togglePin(customer));
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.code, u"invalidParameter");
    EXPECT_EQ(m_server.requestCount("GET", kListTestCustomersPath), reads);
}

TEST_F(CustomerListTest, CreateSendsEveryKeyAndMarkAsResellerOpensOneAccount)
{
    m_server.on("GET", kListTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("POST", kListTestCustomersPath, ScriptedResponse::json(200, R"({"id": "c9"})"));
    ScriptedResponse opened = ScriptedResponse::json(200, R"({"id": "a1"})");
    // Keeps the first request unanswered while the busy flag and the second press are checked.
    opened.delay = std::chrono::milliseconds(100);
    m_server.on("POST", "/v2/dealers/d1/credit-accounts", opened);
    CustomerListCubit list(QStringLiteral("d1"));
    runTask(list.reload(QString()));

    // The blank name and address go out as empty strings; no key is dropped.
    EXPECT_TRUE(runTask(list.create(QStringLiteral("9812345678"), QString(), QString())).written);
    EXPECT_EQ(requestsTo("POST", kListTestCustomersPath).last().body,
              R"({"phone":"9812345678","name":"","address":""})");

    const CustomerModel nameless{.id = QStringLiteral("c1"), .phone = QStringLiteral("9812345678")};
    // A QCoro task starts running when it is called, so the busy key is set before anything awaits
    // it. The key joins the action with the customer's id, here "reseller:c1".
    QCoro::Task<CustomerWriteOutcome> first = list.markAsReseller(nameless);
    EXPECT_TRUE(list.isBusy(QStringLiteral("reseller:c1")));
    // This returns at once with busy set instead of queueing behind the first call.
    EXPECT_TRUE(runTask(list.markAsReseller(nameless)).busy) << "a second press sends nothing";
    // Tasks can be moved but not copied, hence std::move. Awaiting the first here also ensures its
    // request is finished before the posts are counted.
    EXPECT_TRUE(runTask(std::move(first)).written);
    const QList<RecordedRequest> posts = requestsTo("POST", "/v2/dealers/d1/credit-accounts");
    ASSERT_EQ(posts.size(), 1);
    // The name key is absent for a nameless customer, whereas the limit and rate are sent as
    // explicit nulls.
    EXPECT_EQ(posts[0].body, R"({"phone":"9812345678","limitAmount":null,"rate":null})");
}

TEST_F(CustomerListTest, ALostAnswerIsReadBackBeforeAnythingIsSentAgain)
{
    m_server.on("GET", kListTestCustomersPath,
                ScriptedResponse::json(200, R"({"items": [{"id": "c1", "pinned": true}]})"));
    // The connection is dropped without an answer, so the holder cannot know whether the write
    // took effect. It reads the list and compares: the pin it asked for is there, so the outcome
    // is written.
    m_server.on("PATCH", "/v2/dealers/d1/customers/c1", ScriptedResponse::dropped());
    CustomerListCubit list(QStringLiteral("d1"));
    const CustomerModel customer{.id = QStringLiteral("c1"), .phone = QStringLiteral("98")};
    const CustomerWriteOutcome outcome = runTask(list.togglePin(customer));
    EXPECT_TRUE(outcome.written) << "the list shows the pin: it went through";
    // The one PATCH shows that the read settled the matter and nothing was repeated.
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/dealers/d1/customers/c1"), 1);
}

}  // namespace
}  // namespace vorna::test
