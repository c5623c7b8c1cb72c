#pragma once

namespace vorna {

class RouteTable;

// "/FleetMapPage" with a FleetMapRequest as its extra.
void addTrackingRoutes(RouteTable &routes);

}  // namespace vorna
