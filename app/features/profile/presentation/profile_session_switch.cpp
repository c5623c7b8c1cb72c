/*
 * Carries the account of a new session to the identity holder in two steps: loadAccount fetches it
 * past the cache and keeps it in m_account, and adoptAccount later moves it into the holder, which
 * stays untouched until then.
 */
#include "profile_session_switch.h"

#include "profile_cubit.h"

#include "features/auth/api/auth_repository.h"

#include "core/bloc/owner.h"

namespace vorna {

ProfileSessionSwitch::ProfileSessionSwitch(ProfileCubit &profile, MeRepository repository,
                                           QObject *parent)
    : ImpersonationIdentity(parent)
    , m_profile(profile)
    , m_repository(std::move(repository))
{}

QCoro::Task<void> ProfileSessionSwitch::logout(QString refreshToken)
{
    const AuthRepository repository;
    co_await repository.logout(std::move(refreshToken));
}

QCoro::Task<bool> ProfileSessionSwitch::loadAccount()
{
    const Owner owner(this);
    m_account.reset();
    const MeRepository repository = m_repository.fresh().ownedBy(owner);
    try {
        QCoro::Task<MeResponseModel> load = repository.getMe();
        m_account = co_await owner.call(std::move(load));
    } catch (const OwnerGone &) {
        // Rethrown ahead of the catch-all, so that a vanished owner is not reported to the caller
        // as a failed load.
        throw;
    } catch (...) {
        co_return false;
    }
    co_return true;
}

void ProfileSessionSwitch::adoptAccount()
{
    m_profile.reset();
    if (!m_account)
        return;
    // The exchange empties m_account, so a second call without a new load only resets the holder.
    const MeResponseModel account = *std::exchange(m_account, std::nullopt);
    m_profile.emitFromLogin(account.name, account.phone, account);
}

}  // namespace vorna
