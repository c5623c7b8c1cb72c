/*
 * Posts an e-mail address and its code to the server and reads the answer as either a login or a
 * request for a phone number.
 */
#include "email_login_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<EmailAuthModel> EmailLoginRepository::verifyCode(QString code, QString email) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"email", email.toStdString()}, {"code", code.toStdString()}};
    const nlohmann::ordered_json answer =
        co_await client.post(QStringLiteral("/auth/email"), std::move(body));
    co_return SocialAuthModel::emailAnswer(answer);
}

}  // namespace vorna
