/*
 * Sends the locale code as a JSON object with one member and judges the answer by its status. The
 * answer's data is read only on failure, to build the exception.
 */
#include "legacy_language_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<void> LegacyLanguageRepository::updatePreferredLocale(QString code)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["preferredLocale"] = code.toStdString();
    ApiServices api;
    const ApiServices::Answer answer =
        co_await api.post(std::move(body), ApiEndpoint::updatePreferredLocaleUrl());
    if (answer.status < 200 || answer.status > 299)
        throw ApiException::fromResponseData(answer.status, answer.data());
}

}  // namespace vorna
