#pragma once

#include "features/noc_price/api/noc_location_model.h"
#include "features/noc_price/api/noc_price_model.h"

#include "core/bloc/variant_state.h"

#include <optional>
#include <vector>

namespace vorna {

// Nothing loaded yet.
struct NocPriceInitial final
{
};
// The location list or a price is being fetched.
struct NocPriceLoading final
{
};
// No saved location and no nearest one: the user picks from locations.
struct NocPriceLocationPromptNeeded final
{
    std::vector<NocLocationModel> locations;
};
// The prices of the chosen location; distanceKm only when it was chosen as the nearest.
struct NocPriceLoaded final
{
    NocLocationModel location;
    NocPriceModel price;
    std::optional<double> distanceKm{};
};
// A fetch failed.
struct NocPriceError final
{
};

using NocPriceState = VariantState<NocPriceInitial, NocPriceLoading, NocPriceLocationPromptNeeded,
                                   NocPriceLoaded, NocPriceError>;

}  // namespace vorna
