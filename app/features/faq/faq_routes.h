/*
 * Declares the calls that put the help page's route in place.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addFaqRoutes(RouteTable &routes);
void registerFaqFeature(FeatureRegistry &registry);

}  // namespace vorna
