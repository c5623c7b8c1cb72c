/*
 * Asks the server to send a sign-in code, to an e-mail address if there is one and otherwise to a
 * phone number.
 */
#include "otp_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<bool> OtpRepository::sendOtp(QString phoneNumber, std::optional<QString> email,
                                         std::optional<QString> locale) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // An empty address still counts as given, and the phone number is then left out.
    if (email)
        body["email"] = email->toStdString();
    else
        body["phoneNumber"] = phoneNumber.toStdString();
    if (locale && !locale->isEmpty())
        body["locale"] = locale->toStdString();
    co_await client.post(QStringLiteral("/auth/otp"), std::move(body));
    co_return true;
}

}  // namespace vorna
