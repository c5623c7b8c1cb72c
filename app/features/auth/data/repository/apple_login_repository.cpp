/*
 * Posts an Apple identity token, with the names that were given, and reads the answer as a login
 * or a request for a phone number.
 */
#include "apple_login_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<AppleAuthModel>
AppleLoginRepository::verifyIdentity(QString identityToken, std::optional<QString> givenName,
                                     std::optional<QString> familyName) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"identityToken", identityToken.toStdString()}};
    // An absent name leaves its key out, while an empty one is still sent.
    if (givenName)
        body["givenName"] = givenName->toStdString();
    if (familyName)
        body["familyName"] = familyName->toStdString();
    const nlohmann::ordered_json answer =
        co_await client.post(QStringLiteral("/auth/apple"), std::move(body));
    co_return SocialAuthModel::appleAnswer(answer);
}

}  // namespace vorna
