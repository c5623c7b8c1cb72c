/*
 * Sends a request to unlink a phone and reports loading, success or an error code as states. The
 * public call returns at once and the work goes on in a launched coroutine. The connection is
 * checked before the first state is emitted, so when offline listeners see no change at all.
 */
#include "unlink_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

UnlinkCubit::UnlinkCubit(LinkedRepository repository, ConnectivityCheck *connectivity)
    : Cubit<UnlinkState>(UnlinkInitial{})
    , m_repository(repository)
    , m_connectivity(connectivity)
{}

void UnlinkCubit::unlink(QString phoneNumber)
{
    launch(run(std::move(phoneNumber)));
}

QCoro::Task<bool> UnlinkCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> UnlinkCubit::run(QString phoneNumber)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    emit(UnlinkLoading{});
    const LinkedRepository repository = m_repository;
    // A refusal counts by its body's text, which messageCode may know.
    QCoro::Task<void> request = asApiFailure(repository.unlink(std::move(phoneNumber)));
    // The failure comes back as a value, so it can become a state without a catch block.
    Outcome<void> sent = co_await owner.attempt(std::move(request));
    if (sent)
        emit(UnlinkSuccess{});
    else
        emit(UnlinkError{.message = sent.error().code()});
}

}  // namespace vorna
