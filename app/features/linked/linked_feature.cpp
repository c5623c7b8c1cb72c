/*
 * Registers two session holders, one of them under the BusinessUnlink interface, so that its users
 * need not know UnlinkCubit.
 */
#include "linked_feature.h"

#include "features/linked/presentation/linked_cubit.h"
#include "features/linked/presentation/unlink_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerLinkedFeature(FeatureRegistry &registry)
{
    registry.provideForSession<BusinessUnlink, UnlinkCubit>();
    registry.provideForSession<LinkedCubit>();
}

}  // namespace vorna
