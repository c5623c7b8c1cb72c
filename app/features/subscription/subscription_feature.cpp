/*
 * Registers SubscriptionCubit for the session under the AlertSubscriptions interface, so other
 * features need not know the cubit.
 */
#include "subscription_feature.h"

#include "features/subscription/presentation/subscription_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerSubscriptionFeature(FeatureRegistry &registry)
{
    registry.provideForSession<AlertSubscriptions, SubscriptionCubit>();
}

}  // namespace vorna
