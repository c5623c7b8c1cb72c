/*
 * Registers AllCylinderCubit as an app-wide holder and lists its storage key among those to keep.
 */
#include "business_holders.h"

#include "api/all_cylinder_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerBusinessHolders(FeatureRegistry &registry)
{
    registry.provideAppWide<AllCylinderCubit>();
    registry.keepStoredKey(AllCylinderCubit::storageKey());
}

}  // namespace vorna
