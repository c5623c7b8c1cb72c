/*
 * Hands the registry the three things the feature consists of: the function that maps the path to
 * a new page, one app-wide cubit, and the key under which that cubit stores its state.
 */
#include "appearance_routes.h"

#include "core/feature/feature_registry.h"
#include "features/appearance/presentation/appearance_cubit.h"

#include "features/appearance/presentation/appearance_page.h"

#include "core/navigation/route_table.h"
#include "features/appearance/api/appearance_routes.h"

namespace vorna {

void addAppearanceRoutes(RouteTable &routes)
{
    routes.add(kAppearanceRoute,
               [](const RouteState &, QWidget *parent) { return new AppearancePage(parent); });
}

void registerAppearanceFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAppearanceRoutes);
    registry.provideAppWide<AppearanceCubit>();
    registry.keepStoredKey(AppearanceCubit::storageKey());
}

}  // namespace vorna
