#pragma once

#include "features/subscription/data/models/subscription_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <vector>

namespace vorna {

struct SubscriptionInitial final
{
};
// A read or a write runs.
struct SubscriptionLoading final
{
};
struct SubscriptionLoaded final
{
    std::vector<SubscriptionModel> items;
};
// The last operation failed; code is the failure's ("networkError", the server's code).
struct SubscriptionError final
{
    QString code{};
};

// Not compared by value: every state is published.
using SubscriptionState =
    VariantState<SubscriptionInitial, SubscriptionLoading, SubscriptionLoaded, SubscriptionError>;

}  // namespace vorna
