/*
 * Fetches the legacy record with one awaited GET and turns the answer into a model or an
 * exception.
 */
#include "profile_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"
#include "core/network/json_read.h"

namespace vorna {

QCoro::Task<ProfileResponseModel> ProfileRepository::getProfileInfo() const
{
    const ApiServices api;
    const QString url = ApiEndpoint::getmemberdetailsUrl();
    const ApiServices::Answer answer = co_await api.get(url);
    // Decoded before the status test because a refusal's body also feeds its ApiException.
    const nlohmann::ordered_json data = answer.data();
    if (answer.status < 200 || answer.status > 299)
        throw ApiException::fromResponseData(answer.status, data);
    if (!data.is_object())
        throw ModelFormatError("getmemberdetails");
    co_return ProfileResponseModel::fromMap(data);
}

}  // namespace vorna
