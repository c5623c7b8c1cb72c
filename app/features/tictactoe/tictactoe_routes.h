/*
 * Declares how the tic-tac-toe routes reach a table or registry.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addTicTacToeRoutes(RouteTable &routes);
void registerTicTacToeFeature(FeatureRegistry &registry);

}  // namespace vorna
