/*
 * Both entry points run the same coroutine, which emits a loading state, awaits the threads and
 * emits the outcome; m_generation lets only the latest of overlapping loads publish.
 */
#include "support_threads_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

SupportThreadsCubit::SupportThreadsCubit(SupportRepository repository)
    : Cubit(SupportThreadsState{})
    , m_repository(std::move(repository))
{}

void SupportThreadsCubit::load()
{
    launch(runLoad(m_repository));
}

QCoro::Task<void> SupportThreadsCubit::reloadFresh()
{
    return runLoad(m_repository.fresh());
}

QCoro::Task<void> SupportThreadsCubit::runLoad(SupportRepository repository)
{
    const Owner owner = this->owner();
    // With two loads in flight the first holds 1 and the second 2; when the first resumes, 1 != 2
    // and it ends without emitting.
    const quint64 generation = ++m_generation;
    SupportThreadsState next = state();
    next.loading = true;
    next.errorCode.reset();
    emit(next);
    const SupportRepository reads = repository.ownedBy(owner);
    QCoro::Task<std::vector<SupportThreadModel>> fetching = asApiFailure(reads.fetchThreads());
    auto threads = co_await owner.attempt(std::move(fetching));
    // A newer load answers for the page.
    if (generation != m_generation)
        co_return;
    // Read again after the await; on failure the threads already held stay beside the error code.
    next = state();
    next.loading = false;
    if (threads)
        next.threads = std::move(threads).value();
    else
        next.errorCode = threads.error().code();
    emit(std::move(next));
}

}  // namespace vorna
