/*
 * Declares the calls that bring the about page into the app's routes.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addAboutRoutes(RouteTable &routes);
void registerAboutFeature(FeatureRegistry &registry);

}  // namespace vorna
