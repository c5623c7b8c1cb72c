/*
 * Quotes a composed order and creates it, publishing the progress as states. A quote is published
 * only while its number is still the latest in m_latestRequest, which new quotes, accepted
 * submissions and resets advance. Submissions go through m_intent, and the result is then sorted
 * into success, fresh prices, a declined payment or a plain error.
 */
#include "order_create_cubit.h"

#include "order_create_write.h"

#include "features/order/api/order_create_request.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The current prices a "priceChanged" refusal carries, read as a quote without a dealer.
OrderQuoteModel quoteOfDetails(const nlohmann::ordered_json &details)
{
    // Absent lines or totals are left out of the map; whatever standard exception fromMap throws
    // over that is caught in submit.
    nlohmann::ordered_json map = {{"dealer", nlohmann::ordered_json::object()}};
    if (const auto lines = details.find("lines"); lines != details.end())
        map["lines"] = *lines;
    if (const auto totals = details.find("totals"); totals != details.end())
        map["totals"] = *totals;
    return OrderQuoteModel::fromMap(map);
}

}  // namespace

OrderCreateCubit::OrderCreateCubit(OrderV2Repository repository)
    : Cubit(OrderCreateState(OrderCreateInitial{}))
    , m_repository(std::move(repository))
    , m_intent([this](WritePhase phase) {
        if (phase != WritePhase::idle)
            emit(OrderCreateSubmitting{.checking = phase == WritePhase::checking});
    })
{}

QCoro::Task<void> OrderCreateCubit::fetchQuote(std::vector<OrderLineModel> lines,
                                               bool redeemLoyaltyPoints, double lat, double lng)
{
    const Owner owner = this->owner();
    const OrderV2Repository repository = m_repository.ownedBy(owner);
    const quint64 request = ++m_latestRequest;
    emit(OrderCreateQuoteLoading{});
    QCoro::Task<OrderQuoteModel> call =
        asApiFailure(repository.quote(std::move(lines), redeemLoyaltyPoints, lat, lng));
    auto outcome = co_await owner.attempt(std::move(call));
    // Comes before the error test, so a stale failure is dropped just like a stale price.
    if (request != m_latestRequest)
        co_return;
    if (!outcome)
        co_return emit(OrderCreateQuoteError{outcome.error().code()});
    emit(OrderCreateQuoteReady{std::move(outcome).value()});
}

QCoro::Task<void> OrderCreateCubit::submit(OrderCreateRequest request, QString dealerId)
{
    if (m_intent.running())
        co_return;
    ++m_latestRequest;
    OrderCreateWrite write{
        .repository = m_repository, .request = std::move(request), .dealerId = dealerId};
    const WriteResult<OrderV2Model> result = co_await m_intent.run(owner(), std::move(write));
    if (result.value)
        co_return emit(OrderCreateSuccess{*result.value});
    // The code below dereferences result.error, so only refusals may pass.
    if (result.end != WriteEnd::refused)
        co_return emit(OrderCreateError{result.code()});
    const ApiException &error = *result.error;
    const nlohmann::ordered_json *details = error.details();
    if (error.code() == u"priceChanged" && details && details->is_object()) {
        OrderQuoteModel fresh;
        try {
            fresh = quoteOfDetails(*details);
        } catch (const std::exception &) {
            // Unreadable details still end the submission with the code "priceChanged", so the
            // state does not stay at Submitting.
            co_return emit(OrderCreateError{error.code()});
        }
        co_return emit(OrderCreatePriceChanged{std::move(fresh)});
    }
    if (error.code() == u"payLaterNotAvailable" || error.code() == u"creditLimitExceeded")
        co_return emit(OrderCreateDeclined{error.code()});
    emit(OrderCreateError{error.code()});
}

void OrderCreateCubit::reset()
{
    // A pending quote numbered 3 no longer matches once this makes it 4. A running submission does
    // not compare the number, so its outcome can still replace Initial.
    ++m_latestRequest;
    emit(OrderCreateInitial{});
}

}  // namespace vorna
