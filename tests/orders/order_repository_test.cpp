// The order endpoints against the fake server: paths, queries and bodies as sent.
#include "features/order/api/order_create_request.h"
#include "features/order/api/order_v2_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Calls the repository's list, write and read methods and compares what the fake server recorded,
// or the exception that came back, with literal expectations. The fixture signs in and installs
// catch-all replies for paths under /v2/orders, so a call completes without scripting of its own;
// tests that need another reply register an exact path over them. The two large tests are tables
// of lambdas: each is given the repository, its task is run to the end, and last() then yields the
// request it sent.
class OrderRepositoryTest : public AppFixture
{
protected:
    OrderRepositoryTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_server.onPathPrefix("GET", "/v2/orders", [](const RecordedRequest &) {
            return ScriptedResponse::json(200, R"({"items": [], "page": 1, "total": 0})");
        });
        // The write methods share this order document as their reply. The quote calls can read it
        // as well, since a quote's missing fields take defaults.
        m_server.onPathPrefix("POST", "/v2/orders", [](const RecordedRequest &) {
            return ScriptedResponse::json(200, R"({"_id": "o1", "status": "accepted"})");
        });
    }
    // Needs at least one recorded request, so call it only after a task has run.
    const RecordedRequest &last() const { return m_server.requests().last(); }

    OrderV2Repository m_repository;
};

// Turns a task of any result type into Task<void>, so that calls returning orders and calls
// returning quotes fit one std::function type in the table. The task is taken by value and so
// lives in the coroutine frame; a reference would dangle once the lambda returned.
template <typename T> QCoro::Task<void> discard(QCoro::Task<T> task)
{
    co_await task;
}

OrderLineModel goods(const char *kind, qint64 qty, const char *brand = nullptr)
{
    OrderLineModel line{.kind = QString::fromUtf8(kind), .qty = qty};
    // Without a brand the optional stays unset, and the key is then left out of the body.
    if (brand)
        line.brandId = QString::fromUtf8(brand);
    return line;
}

TEST_F(OrderRepositoryTest, ListsSendOnlyTheKeysThatAreGiven)
{
    using Mine = OrderV2Repository::ListMineQuery;
    using Dealer = OrderV2Repository::DealerListQuery;
    const struct
    {
        std::function<QCoro::Task<OrderListPage>(const OrderV2Repository &)> call;
        const char *query;
    } cases[] = {
        {[](const OrderV2Repository &r) { return r.listMine(Mine{}); }, "page=1&limit=20"},
        {[](const OrderV2Repository &r) {
             // A q that is given but empty is dropped just like one not given, and an empty status
             // list sends no status key.
             return r.listMine(Mine{.q = QString(), .statuses = {}});
         },
         "page=1&limit=20"},
        {[](const OrderV2Repository &r) {
             return r.listMine(
                 Mine{.q = QStringLiteral("ORD 7"), .statuses = {QStringLiteral("delivered")}});
         },
         "q=ORD%207&status=delivered&page=1&limit=20"},
        {[](const OrderV2Repository &r) {
             // Several statuses go into one key, joined by commas, not into repeated keys.
             return r.listMine(
                 Mine{.statuses = {QStringLiteral("placed"), QStringLiteral("accepted"),
                                   QStringLiteral("arrived")},
                      .paymentState = QStringLiteral("paid"),
                      .limit = 50});
         },
         "status=placed,accepted,arrived&paymentState=paid&page=1&limit=50"},
        {[](const OrderV2Repository &r) {
             return r.listForDealer(Dealer{.dealerId = QStringLiteral("d1")});
         },
         "dealerId=d1&page=1&limit=20"},
        {[](const OrderV2Repository &r) {
             // The initializers follow the struct's declaration order, as C++ requires, but the
             // query has its own fixed order, with dealerId first and page and limit last.
             return r.listForDealer(Dealer{.assignedTo = QStringLiteral("u2"),
                                           .dealerId = QStringLiteral("d1"),
                                           .limit = 50,
                                           .status = QStringLiteral("delivered"),
                                           .handledBy = QStringLiteral("u3"),
                                           .page = 3});
         },
         "dealerId=d1&status=delivered&assignedTo=u2&handledBy=u3&page=3&limit=50"},
    };
    for (const auto &testCase : cases) {
        runTask(testCase.call(m_repository));
        EXPECT_EQ(last().path, "/v2/orders");
        // Both sides are decoded, so a comma sent as %2C equals a plain one. The order of the keys
        // is still checked.
        EXPECT_EQ(QUrl::fromPercentEncoding(last().rawQuery),
                  QUrl::fromPercentEncoding(testCase.query));
    }
}

TEST_F(OrderRepositoryTest, WritesSendTheirBodiesInOrder)
{
    // Built in local time on purpose: the expected text carries the same wall clock without an
    // offset, so the row holds in any time zone.
    const QDateTime localEta(QDate(2026, 3, 1), QTime(17, 0), Qt::LocalTime);
    // Bodies are compared byte for byte, so a row fixes the key order, the form of numbers and
    // which keys are left out. Reordering the writes in the repository breaks these rows even
    // where the JSON means the same.
    const struct
    {
        const char *path;
        std::function<QCoro::Task<void>(const OrderV2Repository &)> call;
        const char *body;
    } cases[] = {
        {"/orders/quote",
         [](const OrderV2Repository &r) {
             // The arguments are lines, the redeem flag, latitude and longitude. A false flag
             // sends no key, as the missing redeemLoyaltyPoints shows.
             return discard(r.quote({goods("refill_exchange", 1, "b1")}, false, 27.7, 85.3));
         },
         R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"refill_exchange","brandId":"b1","qty":1}]})"},
        {"/orders/quote",
         [](const OrderV2Repository &r) { return discard(r.quote({}, true, 27.0, 85.0)); },
         R"({"lat":27.0,"lng":85.0,"lines":[],"redeemLoyaltyPoints":true})"},
        {"/orders",
         [](const OrderV2Repository &r) {
             // The payment method is not set here, yet "cash" is sent: it is the request's
             // default. Unset options such as insuranceDocumentId leave no key.
             OrderCreateRequest request{.contact = {{"name", "Sita"}},
                                        .delivery = {{"text", "Ward 4"}},
                                        .expectedTotal = 1950,
                                        .lat = 27.7,
                                        .lng = 85.3,
                                        .lines = {goods("new_cylinder", 2)}};
             return discard(r.create(std::move(request)));
         },
         R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"new_cylinder","qty":2}],)"
         R"("delivery":{"text":"Ward 4"},"contact":{"name":"Sita"},"expectedTotal":1950,)"
         R"("paymentMethod":"cash"})"},
        {"/orders",
         [](const OrderV2Repository &r) {
             // Delivery, contact and lines go out even when empty, as {} and [], and the
             // coordinates as 0.0. Only the optional keys depend on being set.
             OrderCreateRequest request{.expectedTotal = 10,
                                        .redeemLoyaltyPoints = true,
                                        .insuranceDocumentId = QStringLiteral("doc"),
                                        .paymentMethod = QStringLiteral("credit"),
                                        .signWithSaved = true};
             return discard(r.create(std::move(request)));
         },
         R"({"lat":0.0,"lng":0.0,"lines":[],"delivery":{},"contact":{},"expectedTotal":10,)"
         R"("insuranceDocumentId":"doc","redeemLoyaltyPoints":true,"paymentMethod":"credit",)"
         R"("signWithSaved":true})"},
        {"/orders/o1/transition",
         [](const OrderV2Repository &r) {
             OrderV2Repository::Transition to{.to = QStringLiteral("preparing")};
             return discard(r.transition(QStringLiteral("o1"), std::move(to)));
         },
         R"({"to":"preparing"})"},
        {"/orders/o1/transition",
         [localEta](const OrderV2Repository &r) {
             // A local time is written with milliseconds and no zone mark, whereas the UTC time in
             // the next row ends in Z.
             OrderV2Repository::Transition to{.to = QStringLiteral("accepted"), .etaAt = localEta};
             return discard(r.transition(QStringLiteral("o1"), std::move(to)));
         },
         R"({"to":"accepted","etaAt":"2026-03-01T17:00:00.000"})"},
        {"/orders/o1/transition",
         [](const OrderV2Repository &r) {
             // The note is present but holds an empty string, so it is sent as "". This differs
             // from the list search, where an empty q is dropped.
             OrderV2Repository::Transition to{
                 .to = QStringLiteral("cancelled"),
                 .reasonCode = QStringLiteral("changed_mind"),
                 .note = QString(),
                 .etaAt = QDateTime(QDate(2026, 3, 1), QTime(11, 30), Qt::UTC),
                 .assignedToUserId = QStringLiteral("u2"),
                 .vehicle = QStringLiteral("truck")};
             return discard(r.transition(QStringLiteral("o1"), std::move(to)));
         },
         R"({"to":"cancelled","reasonCode":"changed_mind","note":"",)"
         R"("etaAt":"2026-03-01T11:30:00.000Z","assignedToUserId":"u2","vehicle":"truck"})"},
        {"/orders/o1/mark-paid",
         [](const OrderV2Repository &r) { return discard(r.markPaid(QStringLiteral("o1"))); },
         "{}"},
        {"/orders/o1/correct",
         [](const OrderV2Repository &r) {
             return discard(r.correctOrder(QStringLiteral("o1"), {goods("half_refill", 3)}));
         },
         R"({"lines":[{"kind":"half_refill","qty":3}]})"},
        {"/orders/o1/issue",
         [](const OrderV2Repository &r) {
             // Both optional arguments are absent, so only the type remains.
             return discard(r.reportIssue(QStringLiteral("o1"), std::nullopt, std::nullopt,
                                          QStringLiteral("cash_shortage")));
         },
         R"({"type":"cash_shortage"})"},
        {"/orders/o1/issue",
         [](const OrderV2Repository &r) {
             // The parameters come as amount, note, type, but the body puts type first.
             return discard(r.reportIssue(QStringLiteral("o1"), 120, QStringLiteral("short"),
                                          QStringLiteral("cylinder_shortage")));
         },
         R"({"type":"cylinder_shortage","amount":120,"note":"short"})"},
        {"/orders/o1/rate",
         [](const OrderV2Repository &r) {
             // An empty comment is sent as it is, not dropped.
             return discard(r.rate(QStringLiteral("o1"), QString(), 5));
         },
         R"({"stars":5,"comment":""})"},
        {"/orders/walk-in",
         [](const OrderV2Repository &r) {
             // Quote and creation of a walk-in order share one path, and quoteOnly is what tells
             // them apart. The creation rows below must therefore never carry that key.
             return discard(r.quoteWalkIn(QStringLiteral("d1"), {goods("refill_exchange", 1)}));
         },
         R"({"dealerId":"d1","lines":[{"kind":"refill_exchange","qty":1}],"pickupInStore":true,)"
         R"("quoteOnly":true})"},
        {"/orders/walk-in",
         [](const OrderV2Repository &r) {
             // completeNow is left at its default and sends no key, while pickupInStore is sent as
             // true though the request does not set it.
             WalkInCreateRequest request{.dealerId = QStringLiteral("d1"),
                                         .paymentMethod = QStringLiteral("cash")};
             return discard(r.createWalkIn(std::move(request)));
         },
         R"({"dealerId":"d1","lines":[],"pickupInStore":true,"paymentMethod":"cash"})"},
        {"/orders/walk-in",
         [](const OrderV2Repository &r) {
             WalkInCreateRequest request{.completeNow = true,
                                         .contact = ordered_json{{"phone", "98"}},
                                         .dealerId = QStringLiteral("d1"),
                                         .delivery = ordered_json{{"text", "t"}},
                                         .insuranceDocumentId = QStringLiteral("doc"),
                                         .paymentMethod = QStringLiteral("credit"),
                                         .walkInCode = QStringLiteral("w")};
             return discard(r.createWalkIn(std::move(request)));
         },
         R"({"dealerId":"d1","lines":[],"pickupInStore":true,"walkInCode":"w",)"
         R"("contact":{"phone":"98"},"delivery":{"text":"t"},"completeNow":true,)"
         R"("paymentMethod":"credit","insuranceDocumentId":"doc"})"},
    };
    // Requests run one after another, so the last recorded one belongs to the current row. runTask
    // passes on a failure of the task, which would end the test at that row.
    for (const auto &testCase : cases) {
        runTask(testCase.call(m_repository));
        EXPECT_EQ(last().method, "POST") << testCase.path;
        EXPECT_EQ(last().path, QByteArray("/v2") + testCase.path);
        EXPECT_EQ(last().body, QByteArray(testCase.body)) << testCase.path;
    }
}

TEST_F(OrderRepositoryTest, AnIdIsOneSegmentAndReadsReachTheServerEveryTime)
{
    // The slash and the question mark inside the id are escaped, so they cannot split the path or
    // begin a query. The dots stay as they are.
    m_server.on("GET", "/v2/orders/a%2F..%3Fb", ScriptedResponse::json(200, R"({"_id": "x"})"));
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(runTask(m_repository.getById(QStringLiteral("a/..?b"))).id, u"x");
    // Two reads of the same id make two requests, so the repository must not answer the second
    // from a cache.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/orders/a%2F..%3Fb"), 2);
    // Escaping cannot help with "..", since dots are plain URL characters and a segment of two
    // dots means the parent path. An empty id would leave no segment at all. Both are refused with
    // an exception.
    EXPECT_THROW(runTask(m_repository.getById(QStringLiteral(".."))), ApiException);
    EXPECT_THROW(runTask(m_repository.markPaid(QString())), ApiException);
}

TEST_F(OrderRepositoryTest, FailuresReachTheCaller)
{
    // This exact path takes the place of the catch-all POST reply for the call below.
    m_server.on("POST", "/v2/orders",
                ScriptedResponse::json(409, R"({"error": {"code": "priceChanged", "message": "m",
                    "details": {"totals": {"grandTotal": 2000}}}})"));
    OrderCreateRequest request;
    // EXPECT_THROW would only check the type; the catch block also needs the code and the details.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        runTask(m_repository.create(std::move(request)));
        ADD_FAILURE() << "no failure";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"priceChanged");
        ASSERT_NE(error.details(), nullptr);
    }
    // The status is 200, so the failure comes from the body: an array is no order document. That
    // gives ModelFormatError and not ApiException, and callers have to expect both.
    m_server.on("GET", "/v2/orders/o1", ScriptedResponse::json(200, "[1]"));
    EXPECT_THROW(runTask(m_repository.getById(QStringLiteral("o1"))), ModelFormatError);
    // Here the body is an object, but a quantity given as a string deep inside it fails the read
    // in the same way.
    m_server.on("GET", "/v2/orders/o2",
                ScriptedResponse::json(200, R"({"lines": [{"qty": "5"}]})"));
    EXPECT_THROW(runTask(m_repository.getById(QStringLiteral("o2"))), ModelFormatError);
}

}  // namespace
}  // namespace vorna::test
