#pragma once

#include "features/admin_monitor/data/models/system_health.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The platform's health snapshot: GET "/admin/system-health".
class SystemHealthRepository final : public ApiRepository<SystemHealthRepository>
{
public:
    SystemHealthRepository() = default;

    QCoro::Task<SystemHealth> fetch() const;
};

}  // namespace vorna
