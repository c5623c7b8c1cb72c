#pragma once

#include "features/tracking/presentation/cubit/fleet_cubit.h"

#include <functional>
#include <memory>

namespace vorna {

struct DeskFleetSource;

// The loader of a dealer's deliveries on the road.
using DeskFleetLoaders = std::function<FleetCubit::Loader(const QString &dealerId)>;

// The desk pages' fleets over tracking's FleetCubit: each card's badge is its order's first
// delivery on the road as the fleet chip words it, in the language of the desk page; the map
// opens "/FleetMapPage" with a holder of its own over the same loader. The root provides it
// over DeliveryTrackRepository::fleetForDealer; benchmarks and previews give loaders of
// their own.
std::unique_ptr<DeskFleetSource> makeDeskFleets(DeskFleetLoaders loaders = {});

}  // namespace vorna
