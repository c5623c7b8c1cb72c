#pragma once

#include "features/admin_console/data/models/admin_demand_hotspot.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The demand hotspots, busiest first as the platform orders them. Holds no state; errors
// reach the caller.
class AdminDemandHotspotsRepository final : public ApiRepository<AdminDemandHotspotsRepository>
{
public:
    AdminDemandHotspotsRepository() = default;

    // GET "/admin/demand-hotspots".
    QCoro::Task<std::vector<AdminDemandHotspot>> list() const;
};

}  // namespace vorna
