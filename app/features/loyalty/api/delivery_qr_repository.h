#pragma once

#include "features/loyalty/data/models/delivery_credential.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// The customer's single-use delivery credential: shown at the door, checked by the deliverer.
class DeliveryQrRepository final : public ApiRepository<DeliveryQrRepository>
{
public:
    DeliveryQrRepository() = default;

    // GET "/orders/:id/qr-token"; an answer that is not an object, or has no text "token",
    // throws ModelFormatError.
    QCoro::Task<DeliveryCredential> getQrToken(QString orderId) const;

    // POST "/orders/:id/verify-qr" {"token"} when a token is given, else {"code"}; a refusal
    // throws ApiException with the server's code.
    QCoro::Task<void> verifyQr(QString orderId, std::optional<QString> code,
                               std::optional<QString> token = {}) const;
};

}  // namespace vorna
