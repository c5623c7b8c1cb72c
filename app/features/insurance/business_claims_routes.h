#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The dealer's verification of the claims that name the dealer, in the role pages' library.
void addBusinessClaimsRoutes(RouteTable &routes);
void registerBusinessClaimsFeature(FeatureRegistry &registry);

}  // namespace vorna
