#pragma once

#include "order_create_state.h"

#include "features/order/data/repository/order_v2_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <QDateTime>

#include <optional>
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
// A create whose answer was lost on the way (a network failure) may still have placed the
// order: the next submit of the same order first looks among the customer's newest orders
// for it and, when it is there, ends in its success instead of placing it again.
class OrderCreateCubit final : public Cubit<OrderCreateState>
{
public:
    explicit OrderCreateCubit(OrderV2Repository repository = {});

    // QuoteLoading, then QuoteReady or QuoteError with the code; never throws.
    QCoro::Task<void> fetchQuote(std::vector<OrderLineModel> lines, bool redeemLoyaltyPoints,
                                 double lat, double lng);
    // Submitting, then Success, PriceChanged (a "priceChanged" refusal with details),
    // Declined (pay later refused) or Error with the code; never throws.
    QCoro::Task<void> submit(OrderCreateRequest request);
    // Initial at once.
    void reset();

private:
    // What identifies a create that went unanswered, and when it was sent.
    struct Unanswered
    {
        std::vector<OrderLineModel> lines;
        qint64 expectedTotal = 0;
        QString paymentMethod;
        QDateTime sentAt;
    };

    // The order the unanswered create placed, when the customer's newest orders hold it.
    QCoro::Task<std::optional<OrderV2Model>> placedMeanwhile(Unanswered unanswered) const;

    OrderV2Repository m_repository;
    std::optional<Unanswered> m_unanswered;
    quint64 m_latestRequest = 0;
};

}  // namespace vorna
