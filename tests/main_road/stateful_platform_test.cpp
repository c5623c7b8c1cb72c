// The platform with memory answers the app's real repositories across calls and roles: one
// order from quote to rating, sessions that expire on the clock, and faults on a route.
#include "features/auth/api/me_repository.h"
#include "features/order/api/order_create_request.h"
#include "features/order/api/order_v2_repository.h"

#include "core/network/api_exception.h"
#include "core/network/api_service_v2.h"
#include "core/utils/secure_storage.h"

#include "app_fixture.h"
#include "run_task.h"
#include "stateful_platform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using P = StatefulPlatform;

// Runs the order, session and notification calls of the app against one in-memory platform and
// checks both the app's answers and the platform's own state. A test signs in as one user after
// another through signInAs, while m_platform keeps the orders, so a later role works on what an
// earlier one left. Expected refusals go through failureOf, which turns the exception into its
// code, and steps that must succeed run bare, so an exception there fails the test. GoogleTest
// builds a new fixture for each test, so nothing carries over between them.
class StatefulPlatformTest : public AppFixture
{
protected:
    // Switches role in the middle of a test: the platform issues a new token pair, the app is
    // signed in with it, and the memory cache is cleared last so that nothing held for the
    // previous user answers for the next one. Orders on the platform are untouched.
    void signInAs(const char *userId)
    {
        const auto [access, refresh] = m_platform.issueSession(QString::fromLatin1(userId));
        signIn(access, refresh);
        ApiServiceV2::clearMemoryCache();
    }
    // One line that swaps a cylinder for another of the same brand. The quantity is left at the
    // model's default, which the tests price as one refill.
    static std::vector<OrderLineModel> oneRefill()
    {
        return {OrderLineModel{.kind = QStringLiteral("refill_exchange"),
                               .brandId = QString::fromLatin1(P::kBrandId),
                               .returnedBrandId = QString::fromLatin1(P::kBrandId)}};
    }
    // The caller passes the total from a quote taken for the same line and the same inside
    // coordinates. If the two drift apart, create is refused with priceChanged.
    OrderCreateRequest createRequest(qint64 expectedTotal) const
    {
        return {.contact = {{"phone", P::kCustomerPhone}},
                .delivery = {{"text", "Thamel"},
                             {"street", "Chaksibari Marg"},
                             {"building", "12"},
                             {"floor", "2"}},
                .expectedTotal = expectedTotal,
                .lat = P::kInsideLat,
                .lng = P::kInsideLng,
                .lines = oneRefill()};
    }
    // The code of the ApiException the task throws, or "" when it succeeds.
    template <typename T> static std::string failureOf(QCoro::Task<T> task)
    {
        // Only ApiException is caught, so another kind of exception escapes and fails the test.
        // The task's result is dropped, and a call that wrongly succeeds gives "", which matches
        // none of the expected codes.
        try {
            runTask(std::move(task));
        } catch (const ApiException &error) {
            return error.code().toStdString();
        }
        return {};
    }
    // For steps that must succeed. Refusals call m_orders.transition inside failureOf instead,
    // because this helper has already run the task by the time it returns.
    OrderV2Model transition(const QString &id, OrderV2Repository::Transition step)
    {
        return runTask(m_orders.transition(id, std::move(step)));
    }

    // Attaches to the server of the base fixture, which is constructed before this member and
    // destroyed after it.
    StatefulPlatform m_platform{m_server};
    OrderV2Repository m_orders;
};

TEST_F(StatefulPlatformTest, OneOrderRunsFromQuoteToRatingAcrossTheThreeRoles)
{
    signInAs(P::kCustomerId);
    const OrderQuoteModel quote =
        runTask(m_orders.quote(oneRefill(), false, P::kInsideLat, P::kInsideLng));
    EXPECT_EQ(quote.dealerId, P::kDealerId);
    EXPECT_EQ(quote.totals.grandTotal, P::kRefillPrice + P::kDeliveryCharge);
    // A stale total is refused with the current prices and creates nothing.
    OrderCreateRequest stale = createRequest(quote.totals.grandTotal - 10);
    // The total sent is 10 below the quoted one.
    EXPECT_EQ(failureOf(m_orders.create(stale)), "priceChanged");
    EXPECT_TRUE(m_platform.orders().empty());
    OrderCreateRequest request = createRequest(quote.totals.grandTotal);
    const OrderV2Model placed = runTask(m_orders.create(request));
    EXPECT_EQ(placed.status, OrderStatus::placed);
    ASSERT_EQ(m_platform.orders().size(), 1u);
    EXPECT_EQ(runTask(m_orders.listMine({})).items.size(), 1u);

    // The dealer owner accepts it and dispatches it to the delivery member.
    signInAs(P::kOwnerId);
    OrderV2Repository::DealerListQuery desk{.dealerId = QString::fromLatin1(P::kDealerId)};
    const OrderListPage incoming = runTask(m_orders.listForDealer(desk));
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(incoming.items.size(), 1u);
    EXPECT_EQ(incoming.items.front().id, placed.id);
    EXPECT_EQ(failureOf(m_orders.transition(placed.id, {.to = QStringLiteral("accepted")})),
              "etaRequired");
    // The refused attempt above left the order as placed, so the same step passes once it has an
    // arrival time. That time is 3600 seconds, one hour, after the test clock, not the system
    // clock.
    transition(placed.id, {.to = QStringLiteral("accepted"),
                           .etaAt = m_clock.now().toLocalTime().addSecs(3600)});
    EXPECT_EQ(
        failureOf(m_orders.transition(placed.id, {.to = QStringLiteral("out_for_delivery"),
                                                  .assignedToUserId = QStringLiteral("stranger")})),
        "assigneeNotAMember");
    // Still possible after the refusal for an unknown assignee, which did not move the order on.
    const OrderV2Model dispatched =
        transition(placed.id, {.to = QStringLiteral("out_for_delivery"),
                               .assignedToUserId = QString::fromLatin1(P::kDeliveryId),
                               .vehicle = QStringLiteral("motorcycle")});
    EXPECT_EQ(dispatched.assignedToUserId, QString::fromLatin1(P::kDeliveryId));

    // The customer reads the delivery code; the delivery member completes with it.
    signInAs(P::kCustomerId);
    // Read through the plain service while the customer is signed in, then carried over to the
    // delivery member's session below.
    const ordered_json credential =
        runTask(ApiServiceV2().get(QStringLiteral("/orders/") + placed.id + u"/qr-token"));
    const QString code = QString::fromStdString(credential["code"].get<std::string>());
    EXPECT_EQ(code, m_platform.deliveryCode(placed.id));
    EXPECT_EQ(code.size(), 6);
    signInAs(P::kDeliveryId);
    const QString verifyPath = QStringLiteral("/orders/") + placed.id + u"/verify-qr";
    // Tried before the code is posted, to show that being the assignee is not enough to complete
    // the order.
    EXPECT_EQ(failureOf(m_orders.transition(placed.id, {.to = QStringLiteral("delivered")})),
              "orderNotDeliverable");
    EXPECT_EQ(failureOf(ApiServiceV2().post(verifyPath, {{"code", "000000"}})), "qrTokenInvalid");
    // The wrong code did not block the order: the right one is still taken, and the transition
    // refused a moment ago now passes.
    runTask(ApiServiceV2().post(verifyPath, {{"code", code.toStdString()}}));
    transition(placed.id, {.to = QStringLiteral("delivered")});

    signInAs(P::kCustomerId);
    const OrderV2Model delivered = runTask(m_orders.getById(placed.id));
    QStringList history;
    for (const OrderStatusHistoryEntry &entry : delivered.statusHistory)
        history << entry.status.text();
    // One entry per status reached. The refused attempts along the way left no trace.
    EXPECT_EQ(history, (QStringList{"placed", "accepted", "out_for_delivery", "delivered"}));
    EXPECT_EQ(runTask(m_orders.rate(placed.id, QString(), 5)).rating->stars, 5);
    // A second rating is refused even though its stars differ from the first.
    EXPECT_EQ(failureOf(m_orders.rate(placed.id, QString(), 4)), "alreadyRated");
    QStringList notices;
    for (const ordered_json &notice : m_platform.notifications(QString::fromLatin1(P::kCustomerId)))
        notices << QString::fromStdString(notice["notificationType"].get<std::string>());
    // Three notices for four statuses: placing the order does not notify the customer who placed
    // it.
    EXPECT_EQ(notices, (QStringList{"OrderAccepted", "OrderOutForDelivery", "OrderDelivered"}));
    const ordered_json unread =
        runTask(ApiServiceV2().get(QStringLiteral("/notifications/unread-count")));
    EXPECT_EQ(unread["unreadCount"], 3);
}

TEST_F(StatefulPlatformTest, TheDeskAndTheTillKeepWhatTheyChange)
{
    signInAs(P::kCustomerId);
    // Fetched under the customer's own session, because the path answers for whoever is signed in.
    // The owner uses it at the till further down.
    const ordered_json walkIn = runTask(ApiServiceV2().get(QStringLiteral("/me/walk-in-code")));
    const QString code = QString::fromStdString(walkIn["token"].get<std::string>());
    const OrderQuoteModel quote =
        runTask(m_orders.quote(oneRefill(), false, P::kInsideLat, P::kInsideLng));
    OrderCreateRequest request = createRequest(quote.totals.grandTotal);
    const OrderV2Model placed = runTask(m_orders.create(request));

    signInAs(P::kOwnerId);
    // The desk corrects the order to two cylinders; the customer sees the new total.
    std::vector<OrderLineModel> two = oneRefill();
    two.front().qty = 2;
    const OrderV2Model corrected = runTask(m_orders.correctOrder(placed.id, two));
    // The refill price doubles but delivery is charged once.
    EXPECT_EQ(corrected.totals.grandTotal, 2 * P::kRefillPrice + P::kDeliveryCharge);
    // The order is still only placed here, and an issue report on it is refused.
    EXPECT_EQ(failureOf(m_orders.reportIssue(placed.id, 100.0, std::nullopt,
                                             QStringLiteral("cash_shortage"))),
              "orderIssueNotEligible");

    // The till prices at the counter without delivery and sells to the walk-in code.
    const OrderQuoteModel counterQuote =
        runTask(m_orders.quoteWalkIn(QString::fromLatin1(P::kDealerId), oneRefill()));
    EXPECT_EQ(counterQuote.totals.grandTotal, P::kRefillPrice);
    // With completeNow the sale ends as delivered and paid in one call, with no accept or dispatch
    // step.
    WalkInCreateRequest sale{.completeNow = true,
                             .dealerId = QString::fromLatin1(P::kDealerId),
                             .lines = oneRefill(),
                             .paymentMethod = QStringLiteral("cash"),
                             .walkInCode = code};
    const OrderV2Model sold = runTask(m_orders.createWalkIn(sale));
    EXPECT_EQ(sold.status, OrderStatus::delivered);
    EXPECT_TRUE(sold.payment.isPaid());
    // Only the code changes from the sale that succeeded, so the refusal can come from nothing
    // else.
    sale.walkInCode = QStringLiteral("not-a-code");
    EXPECT_EQ(failureOf(m_orders.createWalkIn(sale)), "walkInCodeInvalid");
    const ordered_json till = runTask(ApiServiceV2().get(
        QStringLiteral("/dealers/%1/counter-till").arg(QString::fromLatin1(P::kDealerId))));
    EXPECT_EQ(till["brands"].size(), 2u);
    // Must hold before element 0 is read below, as indexing past the end of a const JSON array is
    // undefined.
    ASSERT_EQ(till["regulars"].size(), 1u);
    EXPECT_EQ(till["regulars"][0]["phone"], P::kCustomerPhone);

    signInAs(P::kCustomerId);
    // The corrected delivery order and the counter sale. The sale with the bad code added none.
    EXPECT_EQ(runTask(m_orders.listMine({})).items.size(), 2u);
    EXPECT_EQ(runTask(m_orders.getById(placed.id)).totals.grandTotal, corrected.totals.grandTotal);
}

// Both refused accept attempts carry an arrival time, so they fail on the role and not with
// etaRequired.
TEST_F(StatefulPlatformTest, RolesSeeOnlyWhatIsTheirs)
{
    signInAs(P::kCustomerId);
    const OrderQuoteModel quote =
        runTask(m_orders.quote(oneRefill(), false, P::kInsideLat, P::kInsideLng));
    OrderCreateRequest request = createRequest(quote.totals.grandTotal);
    const OrderV2Model placed = runTask(m_orders.create(request));
    // A customer cannot act for the dealer, nor order outside every area.
    EXPECT_EQ(failureOf(m_orders.transition(
                  placed.id, {.to = QStringLiteral("accepted"), .etaAt = m_clock.now()})),
              "forbidden");
    EXPECT_EQ(failureOf(m_orders.quote(oneRefill(), false, P::kOutsideLat, P::kOutsideLng)),
              "noCoverageAtLocation");
    OrderV2Repository::DealerListQuery desk{.dealerId = QString::fromLatin1(P::kDealerId)};
    EXPECT_EQ(failureOf(m_orders.listForDealer(desk)), "forbidden");

    // The delivery member sees no order that is not assigned to them.
    signInAs(P::kDeliveryId);
    // The delivery member may call the dealer's list and gets it empty, whereas the customer's
    // same call was forbidden.
    EXPECT_TRUE(runTask(m_orders.listForDealer(desk)).items.empty());
    EXPECT_EQ(failureOf(m_orders.transition(
                  placed.id, {.to = QStringLiteral("accepted"), .etaAt = m_clock.now()})),
              "forbidden");
}

TEST_F(StatefulPlatformTest, AnExpiredAccessTokenIsRenewedOnceOnTheClock)
{
    // Set before signing in, so the session is issued with the five-minute lifetime already in
    // force.
    m_platform.setAccessLifetime(std::chrono::minutes(5));
    signInAs(P::kCustomerId);
    const QString first = runTask(secureStorage().getAccessTokenV2());
    EXPECT_EQ(runTask(MeRepository().getMe()).id, P::kCustomerId);
    // Six minutes on the test clock passes the five-minute lifetime without any real waiting.
    m_clock.advance(std::chrono::minutes(6));
    // The caller sees an ordinary answer: the renewal happens inside this call.
    EXPECT_EQ(runTask(MeRepository().getMe()).id, P::kCustomerId);
    EXPECT_EQ(m_platform.refreshCount(), 1);
    EXPECT_NE(runTask(secureStorage().getAccessTokenV2()), first);
    // The old refresh token was rotated away.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/refresh"), 1);
}

TEST_F(StatefulPlatformTest, AFaultHitsTheNextCallOfItsRouteOnly)
{
    signInAs(P::kCustomerId);
    const OrderQuoteModel quote =
        runTask(m_orders.quote(oneRefill(), false, P::kInsideLat, P::kInsideLng));
    OrderCreateRequest request = createRequest(quote.totals.grandTotal);

    m_platform.injectFault(
        "POST", "/orders",
        {.kind = P::FaultKind::status, .status = 503, .code = "upstreamUnavailable", .delay = {}});
    // The injected code reaches the caller unchanged, and the order is not created.
    EXPECT_EQ(failureOf(m_orders.create(request)), "upstreamUnavailable");
    EXPECT_TRUE(m_platform.orders().empty());

    // A lost answer: the order exists though the app heard nothing.
    m_platform.injectFault(
        "POST", "/orders",
        {.kind = P::FaultKind::dropAnswer, .status = 0, .code = {}, .delay = {}});
    // The first fault was used up by the call before, so this one meets only the dropped answer.
    EXPECT_EQ(failureOf(m_orders.create(request)), "networkError");
    // Exactly one order, so the 503 attempt created none and this one did. A networkError
    // therefore does not prove that nothing happened on the platform.
    EXPECT_EQ(m_platform.orders().size(), 1u);

    // The fault is set on the route pattern, and a request for a concrete id matches it.
    m_platform.injectFault("GET", "/orders/:id",
                           {.kind = P::FaultKind::drop, .status = 0, .code = {}, .delay = {}});
    // Taken from the platform, since the app never received the id of the order it created.
    const QString id =
        QString::fromStdString(m_platform.orders().front()["_id"].get<std::string>());
    EXPECT_EQ(failureOf(m_orders.getById(id)), "networkError");
    // The same call passes the second time because the fault was spent on the first.
    EXPECT_EQ(runTask(m_orders.getById(id)).id, id);
    EXPECT_TRUE(m_platform.unrouted().isEmpty());
}

}  // namespace
}  // namespace vorna::test
