#include "noc_price_holder.h"

#include "noc_price_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerNocPriceHolder(FeatureRegistry &registry)
{
    // The depot is the user's choice: it goes with the session, as the stored key does.
    registry.provideForSession<NocPriceCubit>();
}

}  // namespace vorna
