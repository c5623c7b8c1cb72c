/*
 * Fetches the health snapshot and parses it; a badly shaped answer throws out of fetch() through
 * SystemHealth::fromMap.
 */
#include "system_health_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<SystemHealth> SystemHealthRepository::fetch() const
{
    const ApiServiceV2 api = this->api();
    const nlohmann::ordered_json answer = co_await api.get(QStringLiteral("/admin/system-health"));
    co_return SystemHealth::fromMap(answer);
}

}  // namespace vorna
