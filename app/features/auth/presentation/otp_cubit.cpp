/*
 * Turns a request for a sign-in code into OtpState changes. sendOtp starts the send coroutine,
 * which probes connectivity, emits loading, calls the repository and emits success or error;
 * m_busy spans that whole run, so overlapping calls collapse into one.
 */
#include "otp_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

OtpCubit::OtpCubit(OtpRepository repository, ConnectivityCheck *connectivity)
    : Cubit<OtpState>(OtpInitial{})
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
{}

void OtpCubit::sendOtp(const QString &locale, const std::optional<QString> &email,
                       const std::optional<QString> &phoneNumber)
{
    launch(send(locale, email, phoneNumber));
}

QCoro::Task<bool> OtpCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

// The arguments are taken by value because the coroutine can outlive the call to sendOtp, whose
// references may dangle after the first wait.
QCoro::Task<void> OtpCubit::send(QString locale, std::optional<QString> email,
                                 std::optional<QString> phoneNumber)
{
    // Busy from the press, through the connectivity probe, to the answer: a second press
    // meanwhile sends nothing.
    if (m_busy)
        co_return;
    m_busy = true;
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online) {
        m_busy = false;
        co_return;
    }
    emit(OtpLoading{});
    const OtpRepository repository = m_repository.ownedBy(owner);
    auto sent = co_await owner.attempt(
        repository.sendOtp(phoneNumber.value_or(QString()), std::move(email), std::move(locale)));
    // Cleared before the result is emitted, so a listener that reacts by calling sendOtp is not
    // turned away.
    m_busy = false;
    if (!sent)
        co_return emit(OtpError{sent.error().code()});
    emit(OtpSuccess{});
}

}  // namespace vorna
