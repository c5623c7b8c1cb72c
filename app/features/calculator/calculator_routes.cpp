/*
 * Ties the calculator's path to its page: registerCalculatorFeature hands addCalculatorRoutes to
 * the registry, and the route's builder makes a new CalculatorPage under the given parent.
 */
#include "calculator_routes.h"

#include "features/calculator/presentation/calculator_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addCalculatorRoutes(RouteTable &routes)
{
    routes.add(kCalculatorRoute, [](QWidget *parent) { return new CalculatorPage(parent); });
}

void registerCalculatorFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addCalculatorRoutes);
}

}  // namespace vorna
