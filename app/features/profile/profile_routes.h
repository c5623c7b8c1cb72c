#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/ProfilePage", and the e-mail and phone change pages it opens.
void addProfileRoutes(RouteTable &routes);

// The profile pages, in the role pages' library; the identity holder is registerProfileHolders'.
void registerProfileFeature(FeatureRegistry &registry);

}  // namespace vorna
