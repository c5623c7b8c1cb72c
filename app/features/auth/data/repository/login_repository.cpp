/*
 * Posts a phone number and its code, adds the signup tokens that earlier sign-in steps left, and
 * reads the answer as a login.
 */
#include "login_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<LoginModel> LoginRepository::login(QString phoneNumber, QString code,
                                               SignupTokens tokens) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"phoneNumber", phoneNumber.toStdString()},
                                   {"code", code.toStdString()}};
    // Each token is tested on its own, so several can go in one request; with none set, the body
    // holds just the number and code.
    if (tokens.apple)
        body["appleSignupToken"] = tokens.apple->toStdString();
    if (tokens.google)
        body["googleSignupToken"] = tokens.google->toStdString();
    if (tokens.email)
        body["emailSignupToken"] = tokens.email->toStdString();
    const nlohmann::ordered_json answer =
        co_await client.post(QStringLiteral("/auth/login"), std::move(body));
    co_return LoginModel::fromMap(answer);
}

}  // namespace vorna
