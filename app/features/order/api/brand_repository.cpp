/*
 * Fetches the brand list and turns it into models, skipping elements that are not objects.
 */
#include "brand_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<std::vector<CylinderBrandModel>> BrandRepository::getBrands() const
{
    // A local of the coroutine, so the client stays alive while the request is awaited.
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(QStringLiteral("/brands"));
    std::vector<CylinderBrandModel> brands;
    if (!answer.is_array())
        co_return brands;
    for (const nlohmann::ordered_json &element : answer) {
        if (element.is_object())
            brands.push_back(CylinderBrandModel::fromMap(element));
    }
    co_return brands;
}

}  // namespace vorna
