#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// What the payment page asks before an order is placed: whether the customer may pay this
// dealer later. Holds no state; failures reach the caller.
class PaymentOptionsRepository final : public ApiRepository<PaymentOptionsRepository>
{
public:
    PaymentOptionsRepository() = default;

    // GET "/me/credit": true when the first of the caller's credit accounts with dealerId
    // (in the order received) has a limit, of any amount.
    QCoro::Task<bool> payLaterEligible(QString dealerId) const;
};

}  // namespace vorna
