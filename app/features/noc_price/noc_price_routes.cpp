/*
 * Ties kNocPriceByLocationRoute to a builder that makes a new page under the parent it is given,
 * and hands addNocPriceRoutes to the registry as a callback.
 */
#include "noc_price_routes.h"

#include "features/noc_price/presentation/noc_price_by_location_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addNocPriceRoutes(RouteTable &routes)
{
    routes.add(kNocPriceByLocationRoute,
               [](QWidget *parent) { return new NocPriceByLocationPage(parent); });
}

void registerNocPriceFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addNocPriceRoutes);
}

}  // namespace vorna
