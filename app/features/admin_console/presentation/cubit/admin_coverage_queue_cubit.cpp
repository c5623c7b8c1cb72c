/*
 * Pages through the coverage leads and marks one contacted. The base class gets a function that
 * fetches one page, and the cubit keeps its own repository for writes.
 */
#include "admin_coverage_queue_cubit.h"

#include "lead_contacted_write.h"

namespace vorna {

namespace {

QCoro::Task<PageResult<AdminCoverageLeadModel>> readLeads(AdminCoverageQueueRepository repository,
                                                          int page)
{
    AdminCoverageLeadPage read = co_await repository.list(page);
    co_return PageResult<AdminCoverageLeadModel>{.items = std::move(read.items),
                                                 .hasMore = read.hasMore,
                                                 .page = page};
}

// Hands its reference to a coroutine that takes the repository by value, so the frame owns it
// during the await. The size goes unused, as list takes the page alone.
QCoro::Task<PageResult<AdminCoverageLeadModel>>
fetchLeads(const AdminCoverageQueueRepository &repository, int page, int)
{
    return readLeads(repository, page);
}

}  // namespace

// The base is initialised before the members, so it copies repository before the move empties it.
AdminCoverageQueueCubit::AdminCoverageQueueCubit(AdminCoverageQueueRepository repository)
    : PagedListCubit(repository, &fetchLeads, AdminCoverageQueueRepository::kPageSize)
    , m_writer(std::move(repository))
{}

QCoro::Task<WriteResult<bool>> AdminCoverageQueueCubit::markContacted(QString leadId)
{
    const Owner owner = this->owner();
    LeadContactedWrite write{.repository = m_writer, .id = leadId};
    WriteIntent &intent = m_intents[leadId];
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    if (result.written()) {
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
