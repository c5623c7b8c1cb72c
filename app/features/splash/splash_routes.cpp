/*
 * Maps the start route to a factory that builds a new SplashPage under the parent it is given; the
 * registry receives that mapping as a function.
 */
#include "splash_routes.h"

#include "core/feature/feature_registry.h"

#include "features/splash/presentation/splash_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addSplashRoutes(RouteTable &routes)
{
    routes.add(kStartRoute,
               [](const RouteState &, QWidget *parent) { return new SplashPage(parent); });
}

void registerSplashFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSplashRoutes);
}

}  // namespace vorna
