#pragma once

#include "features/order/api/order_quote_model.h"
#include "features/order/api/order_v2_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct OrderCreateInitial final
{
};
struct OrderCreateQuoteLoading final
{
};
struct OrderCreateQuoteReady final
{
    OrderQuoteModel quote;
};
struct OrderCreateQuoteError final
{
    QString code;
};
struct OrderCreateSubmitting final
{
    // The create's answer was lost: reading back whether the order was placed.
    bool checking = false;
};
struct OrderCreateSuccess final
{
    OrderV2Model order;
};
// The server refused the expected total and sent the current prices.
struct OrderCreatePriceChanged final
{
    OrderQuoteModel quote;
};
// Pay later was refused: "payLaterNotAvailable" or "creditLimitExceeded", kept apart so
// that a page can tell the customer which.
struct OrderCreateDeclined final
{
    QString code;
};
struct OrderCreateError final
{
    QString code;
};

// Without value equality: every emission reaches the listeners.
using OrderCreateState =
    VariantState<OrderCreateInitial, OrderCreateQuoteLoading, OrderCreateQuoteReady,
                 OrderCreateQuoteError, OrderCreateSubmitting, OrderCreateSuccess,
                 OrderCreatePriceChanged, OrderCreateDeclined, OrderCreateError>;

// The quote a state shows: that of QuoteReady or PriceChanged; null otherwise.
inline const OrderQuoteModel *quoteOf(const OrderCreateState &state)
{
    if (const auto *ready = state.as<OrderCreateQuoteReady>())
        return &ready->quote;
    if (const auto *changed = state.as<OrderCreatePriceChanged>())
        return &changed->quote;
    return nullptr;
}

}  // namespace vorna
