#pragma once

#include "features/ad/data/models/ad_model.h"

#include "core/bloc/variant_state.h"

#include <vector>

namespace vorna {

struct AdInitial final
{
};
struct AdLoading final
{
};
// The ads of the placement in the server's order; empty when none are served or the
// connection is not one to fetch them on.
struct AdLoaded final
{
    std::vector<AdModel> ads;
};
// The request failed; the carousel shows the fallback banners and no message.
struct AdError final
{
};

using AdState = VariantState<AdInitial, AdLoading, AdLoaded, AdError>;

}  // namespace vorna
