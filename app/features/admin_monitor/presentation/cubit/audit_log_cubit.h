#pragma once

#include "features/admin_monitor/data/repository/audit_log_repository.h"

#include "core/bloc/paged_list_cubit.h"

namespace vorna {

// The audit log, 20 entries a page in the server's order, the next page read as the list
// nears its end or while it does not fill its view; the latest load wins.
class AuditLogCubit final : public PagedListCubit<AuditLogEntryModel, AuditLogRepository>
{
public:
    explicit AuditLogCubit(AuditLogRepository repository = {});
};

}  // namespace vorna
