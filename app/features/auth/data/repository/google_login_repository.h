#pragma once

#include "features/auth/data/models/social_auth_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Hands a Google authorization code to the server, which exchanges it. A plain value: every failure
// reaches the caller, nothing is retried here.
class GoogleLoginRepository final : public ApiRepository<GoogleLoginRepository>
{
public:
    GoogleLoginRepository() = default;

    // POST "/auth/google": "code", "redirectUri", "codeVerifier".
    QCoro::Task<GoogleAuthModel> exchangeCode(QString code, QString codeVerifier,
                                              QString redirectUri) const;
};

}  // namespace vorna
