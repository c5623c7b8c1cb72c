/*
 * Ties the two tic-tac-toe routes to factories that build their pages under a given parent.
 */
#include "tictactoe_routes.h"

#include "features/tictactoe/presentation/game_page.h"
#include "features/tictactoe/presentation/tic_tac_toe_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addTicTacToeRoutes(RouteTable &routes)
{
    routes.add(kTicTacToeRoute, [](QWidget *parent) { return new TicTacToePage(parent); });
    routes.add(kGameRoute, [](QWidget *parent) { return new GamePage(parent); });
}

void registerTicTacToeFeature(FeatureRegistry &registry)
{
    // Passes the function itself, so this feature and the preview fill their route tables from one
    // list.
    registry.addRoutes(addTicTacToeRoutes);
}

}  // namespace vorna
