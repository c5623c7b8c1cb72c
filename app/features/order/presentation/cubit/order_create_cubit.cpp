/*
 * Runs the quote and submit requests of an order and turns each outcome into a state. A request
 * counter decides whether a quote answer is still wanted, and a record of the last create lost to
 * a network error decides whether a submit first searches the placed orders. Both live in the
 * cubit, so they carry over from one call to the next.
 */
#include "order_create_cubit.h"

#include "features/order/data/repository/order_create_request.h"

#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace vorna {

namespace {

// The current prices a "priceChanged" refusal carries, read as a quote without a dealer.
OrderQuoteModel quoteOfDetails(const nlohmann::ordered_json &details)
{
    // Only keys present in the refusal are copied; the dealer stays an empty object.
    nlohmann::ordered_json map = {{"dealer", nlohmann::ordered_json::object()}};
    if (const auto lines = details.find("lines"); lines != details.end())
        map["lines"] = *lines;
    if (const auto totals = details.find("totals"); totals != details.end())
        map["totals"] = *totals;
    return OrderQuoteModel::fromMap(map);
}

// How far the server's clock may be behind ours when it stamps a placed order.
constexpr std::chrono::minutes kCreateClockSkew{5};

// Checks one direction only: with one refill sent, an order holding that refill plus a fee line
// still matches. Prices are not compared here, since the caller compares the total.
bool sameLines(const std::vector<OrderLineModel> &sent, const std::vector<OrderLineModel> &placed)
{
    return std::ranges::all_of(sent, [&](const OrderLineModel &line) {
        return std::ranges::any_of(placed, [&](const OrderLineModel &other) {
            return other.kind == line.kind && other.qty == line.qty &&
                   other.brandId == line.brandId && other.returnedBrandId == line.returnedBrandId;
        });
    });
}

}  // namespace

OrderCreateCubit::OrderCreateCubit(OrderV2Repository repository)
    : Cubit(OrderCreateState(OrderCreateInitial{}))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> OrderCreateCubit::fetchQuote(std::vector<OrderLineModel> lines,
                                               bool redeemLoyaltyPoints, double lat, double lng)
{
    const Owner owner = this->owner();
    // The repository's coroutine works on this object, so a local copy keeps it alive across the
    // await.
    const OrderV2Repository repository = m_repository;
    const quint64 request = ++m_latestRequest;
    emit(OrderCreateQuoteLoading{});
    QCoro::Task<OrderQuoteModel> call =
        asApiFailure(repository.quote(std::move(lines), redeemLoyaltyPoints, lat, lng));
    auto outcome = co_await owner.attempt(std::move(call));
    // With two quotes running as requests 4 and 5, the counter is 5 and the answer to 4 stops
    // here, whether it succeeded or failed.
    if (request != m_latestRequest)
        co_return;
    if (!outcome)
        co_return emit(OrderCreateQuoteError{outcome.error().code()});
    emit(OrderCreateQuoteReady{std::move(outcome).value()});
}

QCoro::Task<void> OrderCreateCubit::submit(OrderCreateRequest request)
{
    const Owner owner = this->owner();
    const OrderV2Repository repository = m_repository;
    // Outdates any running quote. Submit never compares the counter itself, so a later reset does
    // not suppress its outcome.
    ++m_latestRequest;
    emit(OrderCreateSubmitting{});
    // Copied now because request is moved into the create call below.
    Unanswered sending{.lines = request.lines,
                       .expectedTotal = request.expectedTotal,
                       .paymentMethod = request.paymentMethod,
                       .sentAt = Clock::current().now()};
    // Lines, total and payment method must all equal the recorded ones; a changed order is sent
    // without a search.
    if (m_unanswered && m_unanswered->lines == sending.lines &&
        m_unanswered->expectedTotal == sending.expectedTotal &&
        m_unanswered->paymentMethod == sending.paymentMethod) {
        QCoro::Task<std::optional<OrderV2Model>> lookup = placedMeanwhile(*m_unanswered);
        std::optional<OrderV2Model> placed = co_await owner.call(std::move(lookup));
        if (placed) {
            m_unanswered.reset();
            co_return emit(OrderCreateSuccess{std::move(*placed)});
        }
        // Keeps the first attempt's time: if tries at 10:00 and 10:10 both go unanswered, the next
        // search still reaches back to the first one.
        sending.sentAt = m_unanswered->sentAt;
    }
    QCoro::Task<OrderV2Model> call = asApiFailure(repository.create(std::move(request)));
    auto outcome = co_await owner.attempt(std::move(call));
    m_unanswered.reset();
    if (outcome)
        co_return emit(OrderCreateSuccess{std::move(outcome).value()});
    const ApiException &error = outcome.error();
    // Only this code leaves it open whether the order was placed; other refusals leave no record.
    if (error.code() == u"networkError")
        m_unanswered = std::move(sending);
    const nlohmann::ordered_json *details = error.details();
    if (error.code() == u"priceChanged" && details && details->is_object()) {
        OrderQuoteModel fresh;
        // Details that cannot be read as a quote fall back to a plain error with the same code.
        try {
            fresh = quoteOfDetails(*details);
        } catch (const std::exception &) {
            co_return emit(OrderCreateError{error.code()});
        }
        co_return emit(OrderCreatePriceChanged{std::move(fresh)});
    }
    if (error.code() == u"payLaterNotAvailable" || error.code() == u"creditLimitExceeded")
        co_return emit(OrderCreateDeclined{error.code()});
    emit(OrderCreateError{error.code()});
}

QCoro::Task<std::optional<OrderV2Model>>
OrderCreateCubit::placedMeanwhile(Unanswered unanswered) const
{
    const OrderV2Repository repository = m_repository;
    // The query's defaults apply to the rest: page 1 with at most 20 orders.
    const OrderV2Repository::ListMineQuery newest{.statuses = {QStringLiteral("placed")}};
    OrderListPage page;
    try {
        page = co_await repository.listMine(newest);
    } catch (const std::exception &) {
        // Not known: the create is sent again, as it would have been.
        co_return std::nullopt;
    }
    // Subtracts 300 seconds: for an attempt sent at 10:00, an order stamped 09:56 qualifies and
    // one stamped 09:54 does not.
    const QDateTime since = unanswered.sentAt.addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(kCreateClockSkew).count());
    for (OrderV2Model &order : page.items) {
        if (order.placedAt && *order.placedAt >= since &&
            order.totals.grandTotal == unanswered.expectedTotal &&
            order.payment.method == unanswered.paymentMethod &&
            sameLines(unanswered.lines, order.lines))
            co_return std::move(order);
    }
    co_return std::nullopt;
}

void OrderCreateCubit::reset()
{
    // Without this step, a quote still under way would replace the initial state when it arrives.
    ++m_latestRequest;
    emit(OrderCreateInitial{});
}

}  // namespace vorna
