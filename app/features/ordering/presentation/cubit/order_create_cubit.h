#pragma once

#include "order_create_state.h"

#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

struct OrderCreateRequest;

// Prices a composed order and creates it: the composer asks for quotes, the payment page
// submits. One holder for the process; its last state outlives the pages.
//
// Only the latest quote request is answered: a quote answer that arrives after a newer
// quote request, a reset or a submit is dropped, so a late price for an earlier
// composition never shows and never turns a submission back into a quote. A submission's
// outcome always lands.
//
// A create is one WriteIntent (OrderCreateWrite): a create whose outcome is unknown (no
// answer, a gateway 502, 503 or 504) is read back among the customer's open orders before
// anything is sent again, and ends in its success when it is there; a read-back that fails
// sends nothing and ends in Error "writeUnverified". The holder keeps the outcome when the
// page that submitted is gone.
class OrderCreateCubit final : public Cubit<OrderCreateState>
{
public:
    explicit OrderCreateCubit(OrderV2Repository repository = {});

    // QuoteLoading, then QuoteReady or QuoteError with the code; never throws.
    QCoro::Task<void> fetchQuote(std::vector<OrderLineModel> lines, bool redeemLoyaltyPoints,
                                 double lat, double lng);
    // Submitting (checking while reading back), then Success, PriceChanged (a
    // "priceChanged" refusal with details), Declined (pay later refused) or Error with the
    // code; never throws. A submit while one runs does nothing. dealerId: the accepted
    // quote's dealer, which the read-back matches.
    QCoro::Task<void> submit(OrderCreateRequest request, QString dealerId = {});
    // Initial at once.
    void reset();

private:
    OrderV2Repository m_repository;
    WriteIntent m_intent;
    quint64 m_latestRequest = 0;
};

}  // namespace vorna
