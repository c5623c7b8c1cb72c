#include "tracking_routes.h"

#include "core/feature/feature_registry.h"

#include "features/tracking/domain/fleet_map_request.h"
#include "features/tracking/presentation/fleet_map_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addTrackingRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/FleetMapPage"), [](const RouteState &state, QWidget *parent) {
        return withExtra<FleetMapRequest>(state, parent, [parent](const FleetMapRequest &request) {
            return new FleetMapPage({.title = request.title,
                                     .cubit = std::make_unique<FleetCubit>(request.loader),
                                     .showDealer = request.showDealer,
                                     .dealerTracking = request.dealerTracking},
                                    parent);
        });
    });
}

void registerTrackingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTrackingRoutes);
}

}  // namespace vorna
