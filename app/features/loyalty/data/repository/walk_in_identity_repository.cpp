/*
 * Fetches the customer's walk-in code and returns its token as received.
 */
#include "walk_in_identity_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<QString> WalkInIdentityRepository::getWalkInCode() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(QStringLiteral("/me/walk-in-code"));
    const nlohmann::ordered_json *token = json_read::member(answer, "token");
    // One check covers an answer of the wrong shape, a missing token and a token of another type,
    // all reported under the same name.
    if (!answer.is_object() || !token || !token->is_string())
        throw ModelFormatError("token");
    co_return QString::fromStdString(token->get<std::string>());
}

}  // namespace vorna
