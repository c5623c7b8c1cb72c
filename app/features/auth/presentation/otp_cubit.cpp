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

QCoro::Task<void> OtpCubit::send(QString locale, std::optional<QString> email,
                                 std::optional<QString> phoneNumber)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    emit(OtpLoading{});
    const OtpRepository repository = m_repository;
    auto sent = co_await owner.attempt(
        repository.sendOtp(phoneNumber.value_or(QString()), std::move(email), std::move(locale)));
    if (!sent)
        co_return emit(OtpError{sent.error().code()});
    emit(OtpSuccess{});
}

}  // namespace vorna
