/*
 * Hooks the accessibility page into the app: its route, its app-wide cubit and the stored key to
 * keep.
 */
#include "accessibility_routes.h"

#include "core/feature/feature_registry.h"
#include "features/accessibility/presentation/accessibility_cubit.h"

#include "features/accessibility/presentation/accessibility_page.h"

#include "core/navigation/route_table.h"
#include "features/accessibility/api/accessibility_routes.h"

namespace vorna {

void addAccessibilityRoutes(RouteTable &routes)
{
    // The page looks up its cubit through this parent while it is being constructed.
    routes.add(kAccessibilityRoute,
               [](const RouteState &, QWidget *parent) { return new AccessibilityPage(parent); });
}

void registerAccessibilityFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAccessibilityRoutes);
    registry.provideAppWide<AccessibilityCubit>();
    // The same storageKey() names the cubit's persisted state, so the two cannot drift apart.
    registry.keepStoredKey(AccessibilityCubit::storageKey());
}

}  // namespace vorna
