#include "linked_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_services.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<void> LinkedRepository::unlink(QString phoneNumber) const
{
    const ApiServices api;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneNumber"] = phoneNumber.toStdString();
    const QString url = ApiEndpoint::unlinkUrl();
    const ApiServices::Answer answer = co_await api.post(std::move(body), url);
    if (answer.status >= 200 && answer.status <= 299)
        co_return;
    const nlohmann::ordered_json data = answer.data();
    throw LinkedRefusal(data.is_string() ? QString::fromStdString(data.get<std::string>())
                                         : QString::fromUtf8(answer.body));
}

}  // namespace vorna
