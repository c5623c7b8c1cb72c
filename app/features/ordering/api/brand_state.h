#pragma once

#include "features/order/api/cylinder_brand_model.h"

#include "core/bloc/variant_state.h"

#include <vector>

namespace vorna {

struct BrandInitial final
{
};
struct BrandLoading final
{
};
// The catalogue in the server's order; empty is a successful load too.
struct BrandLoaded final
{
    std::vector<CylinderBrandModel> brands;
};
// The last load failed; its code is not kept.
struct BrandError final
{
};

using BrandState = VariantState<BrandInitial, BrandLoading, BrandLoaded, BrandError>;

}  // namespace vorna
