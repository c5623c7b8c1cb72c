/*
 * Registers the claim submission cubit so that one is provided for the session.
 */
#include "claim_submit_holder.h"

#include "claim_submit_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerClaimSubmitHolder(FeatureRegistry &registry)
{
    registry.provideForSession<ClaimSubmitCubit>();
}

}  // namespace vorna
