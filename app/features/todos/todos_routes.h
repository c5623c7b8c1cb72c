/*
 * Lets the app's registry, or a lone route table, gain the to-do page.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addTodosRoutes(RouteTable &routes);
void registerTodosFeature(FeatureRegistry &registry);

}  // namespace vorna
