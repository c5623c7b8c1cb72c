#pragma once

#include "features/order/api/cylinder_brand_model.h"
#include "features/order/api/order_quote_model.h"
#include "features/order/api/order_v2_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct EasyOrderInitial final
{
};
struct EasyOrderPreparing final
{
};
// The brand chosen for the refill and the quote of its one line.
struct EasyOrderReady final
{
    CylinderBrandModel brand;
    OrderQuoteModel quote;
};
struct EasyOrderPrepareError final
{
    QString code;
};
struct EasyOrderSubmitting final
{
    // The create's answer was lost: reading back whether the order was placed.
    bool checking = false;
};
struct EasyOrderSuccess final
{
    OrderV2Model order;
};
struct EasyOrderSubmitError final
{
    QString code;
};
// The server refused the expected total; the page asks for a fresh quote.
struct EasyOrderPriceChanged final
{
};

// Without value equality: every emission reaches the page, two of a kind in a row too.
using EasyOrderState = VariantState<EasyOrderInitial, EasyOrderPreparing, EasyOrderReady,
                                    EasyOrderPrepareError, EasyOrderSubmitting, EasyOrderSuccess,
                                    EasyOrderSubmitError, EasyOrderPriceChanged>;

}  // namespace vorna
