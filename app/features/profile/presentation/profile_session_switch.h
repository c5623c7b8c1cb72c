#pragma once

#include "features/auth/api/me_repository.h"
#include "features/auth/api/me_response_model.h"

#include "core/auth/impersonation_identity.h"

#include <optional>

namespace vorna {

class ProfileCubit;

// The identity holder's side of a switch of session (signing in as another user and
// back): the account of the new session fills the holder once the entry flow restarts.
class ProfileSessionSwitch final : public ImpersonationIdentity
{
    Q_OBJECT

public:
    explicit ProfileSessionSwitch(ProfileCubit &profile, MeRepository repository = {},
                                  QObject *parent = nullptr);

    // Ends the impersonated session on the server.
    QCoro::Task<void> logout(QString refreshToken) override;
    QCoro::Task<bool> loadAccount() override;
    void adoptAccount() override;

private:
    ProfileCubit &m_profile;
    MeRepository m_repository;
    std::optional<MeResponseModel> m_account;
};

}  // namespace vorna
