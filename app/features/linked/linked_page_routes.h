#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The linking page under kLinkedRoute, in the role pages' library.
void addLinkedRoutes(RouteTable &routes);
void registerLinkedPageFeature(FeatureRegistry &registry);

}  // namespace vorna
