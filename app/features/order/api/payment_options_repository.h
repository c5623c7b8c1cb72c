#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// What the payment page asks before an order is placed: whether the customer may pay this
// dealer later, and whether a signature is stored to sign the order with. Holds no state;
// failures reach the caller.
class PaymentOptionsRepository final : public ApiRepository<PaymentOptionsRepository>
{
public:
    PaymentOptionsRepository() = default;

    // GET "/me/credit": true when the first of the caller's credit accounts with dealerId
    // (in the order received) has a limit, of any amount.
    QCoro::Task<bool> payLaterEligible(QString dealerId) const;
    // GET "/me/signature": true when the server holds a picture; a 404 answer is false.
    QCoro::Task<bool> hasSavedSignature() const;
};

}  // namespace vorna
