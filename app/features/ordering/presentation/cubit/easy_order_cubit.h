#pragma once

#include "easy_order_state.h"

#include "features/order/api/coverage_model.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

struct OrderCreateRequest;

// One-tap refill: one full cylinder for the customer's empty one, of the brand last bought
// from the dealer that serves the delivery point, paid in cash. One holder for the
// process; its last state outlives the pages.
//
// Only the latest preparation is answered: a quote that arrives after a newer prepare or a
// submit is dropped, so an earlier point's or redemption's total never shows as current.
class EasyOrderCubit final : public Cubit<EasyOrderState>
{
public:
    explicit EasyOrderCubit(OrderV2Repository repository = {});

    // Preparing, then Ready with the brand and the quote, or PrepareError with
    // "noCoverageAtLocation", "brandNotAvailable" or the quote's code; never throws.
    QCoro::Task<void> prepare(std::vector<CylinderBrandModel> brands, CoverageModel coverage,
                              bool redeemLoyaltyPoints, double lat, double lng);
    // Submitting (checking while reading back), then Success, PriceChanged (a
    // "priceChanged" refusal with details) or SubmitError with the code. The request's
    // contact, delivery, expected total, redemption and position are sent as they are; the
    // line, cash and no insurance document or signature are set here. One WriteIntent
    // (OrderCreateWrite) at the dealerId that serves the point: a lost answer is read back
    // before anything is sent again, and a submit while one runs does nothing. Never throws.
    QCoro::Task<void> submit(QString brandId, OrderCreateRequest request, QString dealerId = {});

    // The one line of an easy order: a full exchange of brandId for brandId.
    static OrderLineModel lineFor(const QString &brandId);

private:
    // The brand of the latest refill or half refill from dealerId among the customer's
    // last 20 orders that is still eligible; else the first eligible one.
    static QCoro::Task<CylinderBrandModel> resolveBrand(OrderV2Repository repository,
                                                        QString dealerId,
                                                        std::vector<CylinderBrandModel> eligible);

    OrderV2Repository m_repository;
    WriteIntent m_intent;
    quint64 m_latestRequest = 0;
};

}  // namespace vorna
