#pragma once

#include "features/admin_console/api/admin_coverage_queue_repository.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/bloc/write_intent.h"

#include <map>

namespace vorna {

// The partnership leads, 50 a page in the platform's order, and marking one contacted. Every
// load passes through the loading state and the latest one wins.
class AdminCoverageQueueCubit final
    : public PagedListCubit<AdminCoverageLeadModel, AdminCoverageQueueRepository>
{
public:
    explicit AdminCoverageQueueCubit(AdminCoverageQueueRepository repository = {});

    // PATCH the lead to "contacted", then the list read again from its first page. Written
    // once it went through, or once the leads read back show it contacted; nothing emitted
    // otherwise. One write per lead at a time.
    QCoro::Task<WriteResult<bool>> markContacted(QString leadId);

private:
    AdminCoverageQueueRepository m_writer;
    std::map<QString, WriteIntent> m_intents;
};

}  // namespace vorna
