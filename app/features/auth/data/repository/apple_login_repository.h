#pragma once

#include "features/auth/data/models/social_auth_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Signs in with an Apple identity token. A plain value: every failure reaches the caller, nothing
// is retried here.
class AppleLoginRepository final : public ApiRepository<AppleLoginRepository>
{
public:
    AppleLoginRepository() = default;

    // POST "/auth/apple": "identityToken", then "givenName" and "familyName" when given.
    QCoro::Task<AppleAuthModel> verifyIdentity(QString identityToken,
                                               std::optional<QString> givenName = {},
                                               std::optional<QString> familyName = {}) const;
};

}  // namespace vorna
