#pragma once

#include "features/admin_monitor/data/models/audit_log_entry_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The platform's audit log, newest first as the server keeps it.
class AuditLogRepository final : public ApiRepository<AuditLogRepository>
{
public:
    static constexpr int kPageSize = 20;

    AuditLogRepository() = default;

    // GET "/admin/audit-log"?page=&limit=20.
    QCoro::Task<AuditLogPage> list(int page = 1) const;
};

}  // namespace vorna
