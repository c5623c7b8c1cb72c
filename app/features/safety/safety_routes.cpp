/*
 * Makes the safety page reachable: the registry is given addSafetyRoutes, which ties kSafetyRoute
 * to a factory building a new page under the given parent.
 */
#include "safety_routes.h"

#include "presentation/safety_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addSafetyRoutes(RouteTable &routes)
{
    routes.add(kSafetyRoute, [](QWidget *parent) { return new SafetyPage(parent); });
}

void registerSafetyFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSafetyRoutes);
}

}  // namespace vorna
