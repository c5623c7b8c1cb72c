#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addHistoryRoutes(RouteTable &routes);
void registerHistoryFeature(FeatureRegistry &registry);

}  // namespace vorna
