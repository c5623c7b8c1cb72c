/*
 * Fetches the coverage of a position over the API and hands the checked answer to CoverageModel.
 */
#include "coverage_repository_v2.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<CoverageModel> CoverageRepositoryV2::getCoverage(double lat, double lng) const
{
    // The client stays in the coroutine's frame, so it outlives the awaited request.
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"lat", lat}, {"lng", lng}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/coverage"), std::move(query));
    if (!answer.is_object())
        throw ModelFormatError("coverage");
    co_return CoverageModel::fromMap(answer);
}

}  // namespace vorna
