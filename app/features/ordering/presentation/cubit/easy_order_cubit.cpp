/*
 * Prepares and submits a one-line refill order, reporting its progress as emitted states.
 * Preparing narrows the brands to those the covering dealer can supply, chooses one from recent
 * orders and has it quoted; submitting builds its line with the same lineFor, so the same brand
 * gives the same line as quoted. Both advance m_latestRequest, which silences an older preparation
 * when it resumes.
 */
#include "easy_order_cubit.h"

#include "order_create_write.h"

#include "features/order/api/order_create_request.h"

namespace vorna {

namespace {

const QString kEasyOrderKind = QStringLiteral("refill_exchange");

}  // namespace

EasyOrderCubit::EasyOrderCubit(OrderV2Repository repository)
    : Cubit(EasyOrderState(EasyOrderInitial{}))
    , m_repository(std::move(repository))
    , m_intent([this](WritePhase phase) {
        // Idle is skipped because submit emits the outcome itself; passing it on would show
        // Submitting again.
        if (phase != WritePhase::idle)
            emit(EasyOrderSubmitting{.checking = phase == WritePhase::checking});
    })
{}

OrderLineModel EasyOrderCubit::lineFor(const QString &brandId)
{
    return OrderLineModel{
        .kind = kEasyOrderKind, .qty = 1, .brandId = brandId, .returnedBrandId = brandId};
}

QCoro::Task<void> EasyOrderCubit::prepare(std::vector<CylinderBrandModel> brands,
                                          CoverageModel coverage, bool redeemLoyaltyPoints,
                                          double lat, double lng)
{
    const Owner owner = this->owner();
    const OrderV2Repository repository = m_repository.ownedBy(owner);
    // Two calls in a row take 1 and 2; when the first resumes, it compares 1 with 2 and stops.
    const quint64 request = ++m_latestRequest;
    emit(EasyOrderPreparing{});
    if (!coverage.dealer)
        co_return emit(EasyOrderPrepareError{QStringLiteral("noCoverageAtLocation")});
    std::vector<CylinderBrandModel> eligible =
        coverage.dealer->eligibleBrandsFor(kEasyOrderKind, brands);
    // resolveBrand takes front() of this list, so an empty one must not get past here.
    if (eligible.empty())
        co_return emit(EasyOrderPrepareError{QStringLiteral("brandNotAvailable")});
    QCoro::Task<CylinderBrandModel> resolve =
        resolveBrand(repository, coverage.dealer->id, std::move(eligible));
    const CylinderBrandModel brand = co_await owner.call(std::move(resolve));
    // Checked before quoting, so that an outdated preparation sends no quote request.
    if (request != m_latestRequest)
        co_return;
    std::vector<OrderLineModel> lines{lineFor(brand.id)};
    QCoro::Task<OrderQuoteModel> call =
        asApiFailure(repository.quote(std::move(lines), redeemLoyaltyPoints, lat, lng));
    auto quote = co_await owner.attempt(std::move(call));
    if (request != m_latestRequest)
        co_return;
    if (!quote)
        co_return emit(EasyOrderPrepareError{quote.error().code()});
    emit(EasyOrderReady{brand, std::move(quote).value()});
}

QCoro::Task<CylinderBrandModel>
EasyOrderCubit::resolveBrand(OrderV2Repository repository, QString dealerId,
                             std::vector<CylinderBrandModel> eligible)
{
    OrderListPage recent;
    try {
        const OrderV2Repository::ListMineQuery query{.page = 1, .limit = 20};
        recent = co_await repository.listMine(query);
    } catch (...) {
        // Any failure leaves the first eligible brand.
        co_return eligible.front();
    }
    // The first match in page order wins. With A and B eligible, if this dealer's first listed
    // order refilled C and its second B, the result is B.
    for (const OrderV2Model &order : recent.items) {
        if (order.dealerId != dealerId)
            continue;
        for (const OrderLineModel &line : order.lines) {
            if ((line.kind != u"refill_exchange" && line.kind != u"half_refill") || !line.brandId)
                continue;
            for (const CylinderBrandModel &brand : eligible) {
                if (brand.id == *line.brandId)
                    co_return brand;
            }
        }
    }
    co_return eligible.front();
}

QCoro::Task<void> EasyOrderCubit::submit(QString brandId, OrderCreateRequest request,
                                         QString dealerId)
{
    if (m_intent.running())
        co_return;
    // Comes after the running check, so an ignored submit leaves the number alone. Without it, a
    // preparation still waiting could emit Ready over Submitting.
    ++m_latestRequest;
    request.lines = {lineFor(brandId)};
    request.paymentMethod = QStringLiteral("cash");
    request.insuranceDocumentId.reset();
    request.signWithSaved = false;
    OrderCreateWrite write{
        .repository = m_repository, .request = std::move(request), .dealerId = dealerId};
    const WriteResult<OrderV2Model> result = co_await m_intent.run(owner(), std::move(write));
    if (result.value)
        co_return emit(EasyOrderSuccess{*result.value});
    const nlohmann::ordered_json *details = result.error ? result.error->details() : nullptr;
    // A "priceChanged" refusal whose details are absent or not an object falls through to
    // SubmitError with that code.
    if (result.end == WriteEnd::refused && result.code() == u"priceChanged" && details &&
        details->is_object())
        co_return emit(EasyOrderPriceChanged{});
    emit(EasyOrderSubmitError{result.code()});
}

}  // namespace vorna
