#pragma once

#include "features/admin_console/data/models/admin_coverage_lead.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The partnership leads and their one change. Holds no state; whatever the client throws
// (ApiException) and the reader refuses (ModelFormatError) reaches the caller.
class AdminCoverageQueueRepository final : public ApiRepository<AdminCoverageQueueRepository>
{
public:
    static constexpr int kPageSize = 50;

    AdminCoverageQueueRepository() = default;

    // GET "/admin/partnership-leads"?limit=50&page=, page counted from 1.
    QCoro::Task<AdminCoverageLeadPage> list(int page = 1) const;
    // PATCH "/admin/partnership-leads/:id" {"state": "contacted"}; the answer is not read.
    QCoro::Task<void> markContacted(QString leadId) const;
};

}  // namespace vorna
