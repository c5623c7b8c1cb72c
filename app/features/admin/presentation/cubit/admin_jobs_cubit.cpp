/*
 * Publishes a loading state, reads the jobs, then publishes either the rows or the failure's code.
 * Loads may overlap, and a counter decides which of them may still publish.
 */
#include "admin_jobs_cubit.h"

namespace vorna {

AdminJobsCubit::AdminJobsCubit(AdminJobsRepository repository)
    : Cubit(AdminJobsState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> AdminJobsCubit::reload(bool fresh)
{
    // Taken before the wait. If a first load holds 1 and a second raises the counter to 2, the
    // first finds 1 against 2 when it resumes and ends without emitting.
    const int generation = ++m_generation;
    emit(AdminJobsState{.status = AdminJobsState::Status::loading});
    const Owner owner = this->owner();
    const AdminJobsRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(repository.jobs());
    Outcome<std::vector<AdminJobStatus>> jobs = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    if (!jobs)
        co_return emit(AdminJobsState{.status = AdminJobsState::Status::error,
                                      .errorCode = jobs.error().code()});
    emit(AdminJobsState{.status = AdminJobsState::Status::loaded, .jobs = std::move(jobs).value()});
}

}  // namespace vorna
