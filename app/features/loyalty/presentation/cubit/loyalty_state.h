#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/loyalty/data/models/loyalty_response_model.h"

#include <optional>
#include <variant>

namespace vorna {

struct LoyaltyInitial final
{
    bool operator==(const LoyaltyInitial &) const = default;
};

struct LoyaltyLoading final
{
    bool operator==(const LoyaltyLoading &) const = default;
};

// The summary, and the leaderboard of the dealer that serves the default address when one
// is known and its board could be read.
struct LoyaltyLoaded final
{
    LoyaltySummaryModel summary{};
    std::optional<LoyaltyResponseModel> leaderboard{};
    bool operator==(const LoyaltyLoaded &) const = default;
};

struct LoyaltyError final
{
    bool operator==(const LoyaltyError &) const = default;
};

using LoyaltyState = std::variant<LoyaltyInitial, LoyaltyLoading, LoyaltyLoaded, LoyaltyError>;

}  // namespace vorna
