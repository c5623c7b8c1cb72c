#pragma once

#include "features/auth/data/models/login_model.h"
#include "features/auth/data/models/signup_tokens.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Logs in with a phone number and its code. A plain value: every failure reaches the caller,
// nothing is retried here.
class LoginRepository final : public ApiRepository<LoginRepository>
{
public:
    LoginRepository() = default;

    // POST "/auth/login": "phoneNumber", "code", then each signup token that is given.
    QCoro::Task<LoginModel> login(QString phoneNumber, QString code,
                                  SignupTokens tokens = {}) const;
};

}  // namespace vorna
