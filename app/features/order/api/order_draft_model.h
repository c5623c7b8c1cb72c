#pragma once

#include "features/order/api/order_create_request.h"

#include <QString>

namespace vorna {

// The order as the customer confirmed it on the composer, handed to the payment page: the
// dealer of the accepted quote and the create request with the quote's grand total as its
// expected total. The payment page chooses the method and the signature; the dealer id is
// not sent (the request carries the delivery position instead).
struct OrderDraftModel final
{
    QString dealerId{};
    OrderCreateRequest order{};
};

}  // namespace vorna
