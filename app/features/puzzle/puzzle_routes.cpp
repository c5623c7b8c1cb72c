/*
 * Maps the puzzle's route to a page built without a random source, so that it deals from its own,
 * and hands that mapping to the feature registry.
 */
#include "puzzle_routes.h"

#include "features/puzzle/presentation/cylinder_puzzle_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addPuzzleRoutes(RouteTable &routes)
{
    routes.add(kCylinderPuzzleRoute,
               [](QWidget *parent) { return new CylinderPuzzlePage(parent); });
}

void registerPuzzleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addPuzzleRoutes);
}

}  // namespace vorna
