#pragma once

#include "features/subscription/data/models/subscription_model.h"

#include "core/bloc/variant_state.h"

#include <vector>

namespace vorna {

struct SubscriptionInitial final
{
};
struct SubscriptionLoading final
{
};
struct SubscriptionLoaded final
{
    std::vector<SubscriptionModel> items;
};
struct SubscriptionError final
{
};

// Not compared by value: every state is published.
using SubscriptionState =
    VariantState<SubscriptionInitial, SubscriptionLoading, SubscriptionLoaded, SubscriptionError>;

}  // namespace vorna
