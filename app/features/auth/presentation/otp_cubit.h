#pragma once

#include "otp_state.h"

#include "features/auth/data/repository/otp_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class ConnectivityCheck;

// Asks for a sign-in code, for every page at once: the login page and the code page
// beneath or above it see the same states. Offline it does nothing at all.
class OtpCubit final : public Cubit<OtpState>
{
public:
    // connectivity null: the app's installed check.
    explicit OtpCubit(OtpRepository repository = {}, ConnectivityCheck *connectivity = nullptr);

    // By e-mail when an address is given, else by SMS to the phone number; locale is the
    // interface language code. A call while one runs (from before its connectivity probe to
    // its answer) does nothing.
    void sendOtp(const QString &locale, const std::optional<QString> &email = {},
                 const std::optional<QString> &phoneNumber = {});

private:
    QCoro::Task<void> send(QString locale, std::optional<QString> email,
                           std::optional<QString> phoneNumber);
    QCoro::Task<bool> isOnline() const;

    OtpRepository m_repository;
    ConnectivityCheck *m_connectivity;
    // A request is on its way, from before the connectivity probe.
    bool m_busy = false;
};

}  // namespace vorna
