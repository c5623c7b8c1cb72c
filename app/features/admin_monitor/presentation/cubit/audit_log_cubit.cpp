/*
 * Connects the audit log repository to the generic paged list by turning each AuditLogPage into
 * the PageResult that list works with.
 */
#include "audit_log_cubit.h"

namespace vorna {

namespace {

using AuditRows = PageResult<AuditLogEntryModel>;

// The repository is taken by value so that it lives as long as the coroutine.
QCoro::Task<AuditRows> auditLogRows(AuditLogRepository repository, int page)
{
    AuditLogPage read = co_await repository.list(page);
    co_return AuditRows{.items = std::move(read.items),
                        .hasMore = read.hasMore,
                        .page = int(read.page)};
}

}  // namespace

AuditLogCubit::AuditLogCubit(AuditLogRepository repository)
    : PagedListCubit(
          std::move(repository),
          [](const AuditLogRepository &log, int page, int) { return auditLogRows(log, page); },
          AuditLogRepository::kPageSize)
{}

}  // namespace vorna
