/*
 * Runs the account deletion and reports its steps as emitted states: a connectivity check, then
 * loading, then success or an error code. The request goes through m_intent, which decides whether
 * this attempt may run or another one already does.
 */
#include "setting_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

namespace {

// DELETE "/me": the same account every time, so a retry after a lost answer sends it again.
struct AccountDeletion final
{
    using Value = bool;
    MeRepository repository;

    QString figures() const { return QStringLiteral("me"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.deleteAccount();
        co_return true;
    }
};

}  // namespace

SettingCubit::SettingCubit(MeRepository repository, ConnectivityCheck *connectivity)
    : Cubit<SettingState>(SettingState{})
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
{}

QCoro::Task<bool> SettingCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> SettingCubit::deleteAccount()
{
    // A call made while a deletion runs ends here without emitting anything or checking the
    // connection.
    if (m_intent.running())
        co_return;
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return emit(SettingState{SettingError{QStringLiteral("networkError")}});
    emit(SettingState{SettingLoading{}});
    AccountDeletion write{m_repository};
    QCoro::Task<WriteResult<bool>> deleting = m_intent.run(owner, std::move(write));
    const WriteResult<bool> deleted = co_await std::move(deleting);
    // Still needed after the check at the top: two calls can both pass it while they wait for the
    // connectivity answer. The one that finds the intent busy leaves the final state to the other.
    if (deleted.end == WriteEnd::busy)
        co_return;
    if (!deleted.written())
        co_return emit(SettingState{SettingError{deleted.code()}});
    emit(SettingState{SettingSuccess{}});
}

}  // namespace vorna
