#pragma once

#include "features/noc_price/api/noc_location_model.h"

#include <optional>

namespace vorna {

// Why no location nearest to the user was found: the first four are the position's failures,
// noCoordinates a position with no location on the map.
enum class NocLocateFailure { denied, deniedForever, serviceOff, unavailable, noCoordinates };

// The answer of NocPriceCubit::useCurrentLocation: exactly one of location and failure.
struct NocLocateResult final
{
    std::optional<NocLocationModel> location{};
    std::optional<double> distanceKm{};
    std::optional<NocLocateFailure> failure{};

    bool operator==(const NocLocateResult &) const = default;
};

}  // namespace vorna
