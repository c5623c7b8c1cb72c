/*
 * Sends the three legacy link calls as JSON posts. Each method only builds its body and returns
 * the task of postLinked(), which alone judges the answer.
 */
#include "linked_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_services.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// Parameters are taken by value because the callers return the task at once and their locals end
// before it does.
QCoro::Task<void> postLinked(nlohmann::ordered_json body, QString url)
{
    const ApiServices api;
    const ApiServices::Answer answer = co_await api.post(std::move(body), url);
    if (answer.status >= 200 && answer.status <= 299)
        co_return;
    // A JSON string is thrown decoded, so "No" in quotes becomes No without them; an object such
    // as {"a":1} is thrown as received.
    const nlohmann::ordered_json data = answer.data();
    throw LinkedRefusal(data.is_string() ? QString::fromStdString(data.get<std::string>())
                                         : QString::fromUtf8(answer.body));
}

}  // namespace

QCoro::Task<void> LinkedRepository::sendOtp(QString phoneNumber, QString locale) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneNumber"] = phoneNumber.toStdString();
    // An empty locale leaves the key out instead of sending an empty string.
    if (!locale.isEmpty())
        body["locale"] = locale.toStdString();
    return postLinked(std::move(body), ApiEndpoint::sendTokenForLinkUrl());
}

QCoro::Task<void> LinkedRepository::link(QString phoneNumber, QString token) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneNumber"] = phoneNumber.toStdString();
    body["token"] = token.toStdString();
    return postLinked(std::move(body), ApiEndpoint::linkUrl());
}

QCoro::Task<void> LinkedRepository::unlink(QString phoneNumber) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneNumber"] = phoneNumber.toStdString();
    return postLinked(std::move(body), ApiEndpoint::unlinkUrl());
}

}  // namespace vorna
