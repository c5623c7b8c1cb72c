/*
 * Runs account deletion as a series of states: loading, then success or an error with its code.
 * The connectivity check comes first and gates the request.
 */
#include "setting_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

SettingCubit::SettingCubit(MeRepository repository, ConnectivityCheck *connectivity)
    : Cubit<SettingState>(SettingState{})
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
{}

QCoro::Task<bool> SettingCubit::isOnline() const
{
    // A checker passed to the constructor takes the place of checkConnectivity().
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> SettingCubit::deleteAccount()
{
    const Owner owner = this->owner();
    const MeRepository repository = m_repository.ownedBy(owner);
    const bool online = co_await owner.call(isOnline());
    // Offline ends here before anything is emitted, so the previous state stays and listeners hear
    // nothing.
    if (!online)
        co_return;
    emit(SettingState{SettingLoading{}});
    const Outcome<void> deleted = co_await owner.attempt(repository.deleteAccount());
    if (!deleted)
        co_return emit(SettingState{SettingError{deleted.error().code()}});
    emit(SettingState{SettingSuccess{}});
}

}  // namespace vorna
