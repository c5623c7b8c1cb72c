#pragma once

#include "core/bloc/variant_state.h"

#include <optional>

namespace vorna {

struct HomeChecklistInitial final
{
};
struct HomeChecklistLoading final
{
};
struct HomeChecklistError final
{
};

// The getting-started steps: the card's dismissal and the reminder tick live on the
// device, the rest come from the account's onboarding flags.
struct HomeChecklistLoaded final
{
    bool dismissed = false;
    bool hasName = false;
    bool hasAddress = false;
    bool hasCompletedProfile = false;
    bool hasReminder = false;
    bool hasViewedMerchant = false;
    bool hasOrderedBefore = false;

    // Only the three flags the device changes; the others are copied.
    HomeChecklistLoaded copyWith(std::optional<bool> dismissed,
                                 std::optional<bool> hasReminder = std::nullopt,
                                 std::optional<bool> hasViewedMerchant = std::nullopt) const
    {
        HomeChecklistLoaded next = *this;
        next.dismissed = dismissed.value_or(next.dismissed);
        next.hasReminder = hasReminder.value_or(next.hasReminder);
        next.hasViewedMerchant = hasViewedMerchant.value_or(next.hasViewedMerchant);
        return next;
    }
};

// Every emitted state counts as new.
using HomeChecklistState = VariantState<HomeChecklistInitial, HomeChecklistLoading,
                                        HomeChecklistLoaded, HomeChecklistError>;

}  // namespace vorna
