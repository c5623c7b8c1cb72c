#pragma once

#include "features/noc_price/api/noc_location_model.h"

#include "core/navigation/route.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vorna {

// The location the edit page places and the save it runs: none once saved, else the code.
struct NocCoordinatesEditArgs final
{
    NocLocationModel location;
    std::function<QCoro::Task<std::optional<QString>>(double latitude, double longitude)> save;
};

// Completes with true once saved.
inline constexpr Route<NocCoordinatesEditArgs, bool> kNocLocationCoordinatesEditRoute{
    "/NocLocationCoordinatesEditPage"};

}  // namespace vorna
