/*
 * Reports a locale code to the server in one POST whose JSON body holds just that code. A status
 * outside 200 to 299 becomes an exception: 204 completes, 304 throws.
 */
#include "language_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<void> LanguageRepository::updatePreferredLocale(QString code) const
{
    const ApiServices api;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["preferredLocale"] = code.toStdString();
    const QString url = ApiEndpoint::updatePreferredLocaleUrl();
    const ApiServices::Answer answer = co_await api.post(std::move(body), url);
    if (answer.status < 200 || answer.status > 299)
        throw ApiException::fromResponseData(answer.status, answer.data());
}

}  // namespace vorna
