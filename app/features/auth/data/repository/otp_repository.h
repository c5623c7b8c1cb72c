#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Asks the server for a sign-in code. A plain value: every failure reaches the caller, nothing is
// retried here.
class OtpRepository final : public ApiRepository<OtpRepository>
{
public:
    OtpRepository() = default;

    // POST "/auth/otp": "email" when an address is given, else "phoneNumber" (never both),
    // and "locale" when given and not empty. True once the server has answered.
    QCoro::Task<bool> sendOtp(QString phoneNumber, std::optional<QString> email = {},
                              std::optional<QString> locale = {}) const;
};

}  // namespace vorna
