/*
 * Posts a Google authorization code to the server and reads the answer as a login or a request for
 * a phone number.
 */
#include "google_login_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<GoogleAuthModel> GoogleLoginRepository::exchangeCode(QString code, QString codeVerifier,
                                                                 QString redirectUri) const
{
    const ApiServiceV2 client = api();
    // The verifier and redirect address must be those of the attempt that yielded the code, or the
    // exchange fails.
    nlohmann::ordered_json body = {{"code", code.toStdString()},
                                   {"redirectUri", redirectUri.toStdString()},
                                   {"codeVerifier", codeVerifier.toStdString()}};
    const nlohmann::ordered_json answer =
        co_await client.post(QStringLiteral("/auth/google"), std::move(body));
    co_return SocialAuthModel::googleAnswer(answer);
}

}  // namespace vorna
