#pragma once

#include "login_state.h"

#include "features/auth/data/repository/login_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;

// The phone login, for every page at once. Offline it does nothing at all.
class LoginCubit final : public Cubit<LoginState>
{
public:
    // connectivity null: the app's installed check.
    explicit LoginCubit(LoginRepository repository = {}, ConnectivityCheck *connectivity = nullptr);

    // Logs in with the number and its code, passing on the signup tokens the flow holds. A
    // call while one runs (from before its connectivity probe to its answer) does nothing.
    void login(const QString &phoneNumber, const QString &code, const SignupTokens &tokens = {});

private:
    QCoro::Task<void> logIn(QString phoneNumber, QString code, SignupTokens tokens);
    QCoro::Task<bool> isOnline() const;

    LoginRepository m_repository;
    ConnectivityCheck *m_connectivity;
    // A request is on its way, from before the connectivity probe.
    bool m_busy = false;
};

}  // namespace vorna
