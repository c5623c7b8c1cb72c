/*
 * Posts the refresh token in a JSON body and finishes once the call has completed, dropping the
 * answer.
 */
#include "auth_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<void> AuthRepository::logout(QString refreshToken) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"refreshToken", refreshToken.toStdString()}};
    co_await client.post(QStringLiteral("/auth/logout"), std::move(body));
}

}  // namespace vorna
