#include "dealer_profile_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<DealerProfileModel> DealerProfileRepository::fetch(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId});
    const nlohmann::ordered_json answer = co_await client.get(path);
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return DealerProfileModel::fromMap(answer);
}

}  // namespace vorna
