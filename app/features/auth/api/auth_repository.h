#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Ends a session on the server. A plain value: every failure reaches the caller, nothing is retried
// here.
class AuthRepository final : public ApiRepository<AuthRepository>
{
public:
    AuthRepository() = default;

    // POST "/auth/logout": "refreshToken"; the answer is not read.
    QCoro::Task<void> logout(QString refreshToken) const;
};

}  // namespace vorna
