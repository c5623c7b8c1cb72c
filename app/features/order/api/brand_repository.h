#pragma once

#include "features/order/api/cylinder_brand_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The platform's cylinder brand catalogue. Holds no state; reads go through the client's
// read cache.
class BrandRepository final : public ApiRepository<BrandRepository>
{
public:
    BrandRepository() = default;

    // GET "/brands": the object elements of an array answer in order; any other answer
    // gives an empty list.
    QCoro::Task<std::vector<CylinderBrandModel>> getBrands() const;
};

}  // namespace vorna
