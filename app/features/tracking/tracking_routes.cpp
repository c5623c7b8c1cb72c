/*
 * Connects the fleet map's route to makeFleetMapPage: the feature registry is handed
 * addTrackingRoutes, which adds the page's builder to a route table, so a page is created only
 * when that builder runs.
 */
#include "tracking_routes.h"

#include "core/feature/feature_registry.h"

#include "features/tracking/api/fleet_map_request.h"

#include "core/navigation/route_table.h"
#include "features/tracking/api/fleet_map_embed.h"
#include "features/tracking/api/tracking_routes.h"

namespace vorna {

void addTrackingRoutes(RouteTable &routes)
{
    routes.add(kFleetMapRoute, [](const FleetMapRequest &request, QWidget *parent) {
        return makeFleetMapPage(request, nullptr, parent);
    });
}

void registerTrackingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTrackingRoutes);
}

}  // namespace vorna
