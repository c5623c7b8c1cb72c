/*
 * Runs one phone login at a time and reports it as states. login starts logIn, which probes the
 * connection, emits LoginLoading, asks the repository and ends in LoginSuccess or LoginError.
 * m_busy covers that whole run, so each return after it is set has to clear it.
 */
#include "login_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

LoginCubit::LoginCubit(LoginRepository repository, ConnectivityCheck *connectivity)
    : Cubit<LoginState>(LoginInitial{})
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
{}

void LoginCubit::login(const QString &phoneNumber, const QString &code, const SignupTokens &tokens)
{
    launch(logIn(phoneNumber, code, tokens));
}

QCoro::Task<bool> LoginCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> LoginCubit::logIn(QString phoneNumber, QString code, SignupTokens tokens)
{
    // Busy from the press, through the connectivity probe, to the answer: a second press
    // meanwhile sends nothing.
    if (m_busy)
        co_return;
    m_busy = true;
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online) {
        // Being offline emits no state, so the release here is what lets a later press try again.
        m_busy = false;
        co_return;
    }
    emit(LoginLoading{});
    const LoginRepository repository = m_repository.ownedBy(owner);
    auto result = co_await owner.attempt(
        repository.login(std::move(phoneNumber), std::move(code), std::move(tokens)));
    // Released before the final emit, so a listener that calls login from the new state is not
    // turned away.
    m_busy = false;
    if (!result)
        co_return emit(LoginError{result.error().code()});
    emit(LoginSuccess{std::move(result).value()});
}

}  // namespace vorna
