/*
 * Fetches one page of the audit log and passes the requested page number along with the answer to
 * AuditLogPage::fromMap.
 */
#include "audit_log_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<AuditLogPage> AuditLogRepository::list(int page) const
{
    const ApiServiceV2 api = this->api();
    nlohmann::ordered_json query{{"page", page}, {"limit", kPageSize}};
    const nlohmann::ordered_json answer =
        co_await api.get(QStringLiteral("/admin/audit-log"), std::move(query));
    co_return AuditLogPage::fromMap(answer, page);
}

}  // namespace vorna
