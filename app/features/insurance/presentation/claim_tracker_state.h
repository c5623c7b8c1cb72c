/*
 * Holds where loading a claim's tracker stands as one of four variants: only the loaded one
 * carries the claim, only the error one a code.
 */
#pragma once

#include "features/insurance/api/claim_tracker_model.h"

#include "core/bloc/variant_state.h"

namespace vorna {

struct ClaimTrackerInitial final
{
};
struct ClaimTrackerLoading final
{
};
struct ClaimTrackerLoaded final
{
    ClaimTrackerModel tracker;
};
struct ClaimTrackerError final
{
    QString code;
};

using ClaimTrackerState = VariantState<ClaimTrackerInitial, ClaimTrackerLoading,
                                       ClaimTrackerLoaded, ClaimTrackerError>;

}  // namespace vorna
