#pragma once

#include "setting_state.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;

// The account deletion of the settings, for the whole process: its outcome is the state it
// emits, which the pages that offer the deletion listen to.
class SettingCubit final : public Cubit<SettingState>
{
public:
    // connectivity null: the app's installed check.
    explicit SettingCubit(MeRepository repository = {}, ConnectivityCheck *connectivity = nullptr);

    // Offline: SettingError "networkError", nothing sent. Otherwise SettingLoading, DELETE
    // "/me" (once while one runs), then SettingSuccess or SettingError with the failure's
    // code. Completes when the attempt is over.
    QCoro::Task<void> deleteAccount();

private:
    QCoro::Task<bool> isOnline() const;

    MeRepository m_repository;
    ConnectivityCheck *m_connectivity;
    WriteIntent m_intent;
};

}  // namespace vorna
