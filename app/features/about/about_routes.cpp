/*
 * Builds the about page for its route, through a function that the feature hands to the registry
 * to fill a route table.
 */
#include "about_routes.h"

#include "presentation/about_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addAboutRoutes(RouteTable &routes)
{
    routes.add(kAboutRoute, [](QWidget *parent) { return new AboutPage(parent); });
}

void registerAboutFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAboutRoutes);
}

}  // namespace vorna
