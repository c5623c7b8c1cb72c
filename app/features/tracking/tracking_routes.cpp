#include "tracking_routes.h"

#include "core/feature/feature_registry.h"

#include "features/tracking/domain/fleet_map_request.h"
#include "features/tracking/presentation/fleet_map_page.h"

#include "core/navigation/route_table.h"
#include "features/tracking/api/tracking_routes.h"

namespace vorna {

void addTrackingRoutes(RouteTable &routes)
{
    routes.add(kFleetMapRoute, [](const FleetMapRequest &request, QWidget *parent) {
        return new FleetMapPage({.title = request.title,
                                 .cubit = std::make_unique<FleetCubit>(request.loader),
                                 .showDealer = request.showDealer,
                                 .dealerTracking = request.dealerTracking},
                                parent);
    });
}

void registerTrackingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTrackingRoutes);
}

}  // namespace vorna
