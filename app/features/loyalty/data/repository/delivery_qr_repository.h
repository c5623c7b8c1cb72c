#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// The customer's single-use delivery code as the deliverer checks it.
class DeliveryQrRepository final : public ApiRepository<DeliveryQrRepository>
{
public:
    DeliveryQrRepository() = default;

    // POST "/orders/:id/verify-qr" {"token"} when a token is given, else {"code"}; a refusal
    // throws ApiException with the server's code.
    QCoro::Task<void> verifyQr(QString orderId, std::optional<QString> code,
                               std::optional<QString> token = {}) const;
};

}  // namespace vorna
