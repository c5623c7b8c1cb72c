/*
 * Declares the calculator's registration functions, with forward declarations for their
 * parameters.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addCalculatorRoutes(RouteTable &routes);
void registerCalculatorFeature(FeatureRegistry &registry);

}  // namespace vorna
