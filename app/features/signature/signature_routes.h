#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The stored signature's page.
void addSignatureRoutes(RouteTable &routes);
void registerSignatureFeature(FeatureRegistry &registry);

}  // namespace vorna
