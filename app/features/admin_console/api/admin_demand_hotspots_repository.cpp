/*
 * Fetches the demand hotspots with one request and leaves the checking of the answer's shape to
 * the model's reader.
 */
#include "admin_demand_hotspots_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<std::vector<AdminDemandHotspot>> AdminDemandHotspotsRepository::list() const
{
    const ApiServiceV2 api = this->api();
    const nlohmann::ordered_json answer = co_await api.get(QStringLiteral("/admin/demand-hotspots"));
    co_return adminDemandHotspotsOf(answer);
}

}  // namespace vorna
