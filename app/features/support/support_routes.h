/*
 * Declares the support feature's route table entries and its registration.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addSupportRoutes(RouteTable &routes);
void registerSupportFeature(FeatureRegistry &registry);

}  // namespace vorna
