/*
 * Runs the two requests of linking a phone, asking for a code and sending that code back, and
 * reports their progress as states. Both take the same path: check the connection, stop if the
 * same request is already running, emit loading, run the request through its own write intent,
 * then emit success or an error with the result's code. The returned bool speaks only of the
 * connection: true does not mean that the server agreed, which listeners learn from the state.
 */
#include "linked_cubit.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

namespace {

struct CodeRequest final
{
    using Value = bool;
    LinkedRepository repository;
    QString phoneNumber;
    QString locale;

    // The newline keeps the two values apart: phone "98" and locale "ne" give "98", a line break,
    // then "ne".
    QString figures() const { return phoneNumber + u'\n' + locale; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        // The copy lives in the coroutine's frame, so the strings outlast a suspension even if the
        // object send() was called on is gone.
        const CodeRequest request = *this;
        co_await asApiFailure(request.repository.sendOtp(request.phoneNumber, request.locale));
        co_return true;
    }
};

struct Linking final
{
    using Value = bool;
    LinkedRepository repository;
    QString phoneNumber;
    QString token;

    QString figures() const { return phoneNumber + u'\n' + token; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const Linking request = *this;
        co_await asApiFailure(request.repository.link(request.phoneNumber, request.token));
        co_return true;
    }
};

}  // namespace

LinkedCubit::LinkedCubit(LinkedRepository repository, ConnectivityCheck *connectivity)
    : Cubit<LinkedState>(LinkedInitial{})
    , m_repository(repository)
    , m_connectivity(connectivity)
{}

QCoro::Task<bool> LinkedCubit::isOnline() const
{
    // A check given to the constructor takes precedence; with null, checkConnectivity() answers.
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<bool> LinkedCubit::sendOtp(QString locale, QString phoneNumber)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return false;
    // Tested after the connectivity wait, because another press may have started the request
    // meanwhile. The answer is true, since false would make the page report a missing connection.
    if (m_codeRequest.running())
        co_return true;
    emit(LinkedLoading{});
    CodeRequest request{.repository = m_repository,
                        .phoneNumber = std::move(phoneNumber),
                        .locale = std::move(locale)};
    QCoro::Task<WriteResult<bool>> sending = m_codeRequest.run(owner, std::move(request));
    const WriteResult<bool> result = co_await owner.call(std::move(sending));
    if (result.written())
        emit(LinkedOtpSuccess{});
    else if (result.end != WriteEnd::busy)
        emit(LinkedError{.message = result.code()});
    co_return true;
}

QCoro::Task<bool> LinkedCubit::link(QString phoneNumber, QString token)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return false;
    if (m_linking.running())
        co_return true;
    emit(LinkedLoading{});
    Linking request{.repository = m_repository,
                    .phoneNumber = std::move(phoneNumber),
                    .token = std::move(token)};
    QCoro::Task<WriteResult<bool>> sending = m_linking.run(owner, std::move(request));
    const WriteResult<bool> result = co_await owner.call(std::move(sending));
    // The failure has a type of its own, so a listener can tell a failed link from a failed code
    // request.
    if (result.written())
        emit(LinkedSuccess{});
    else if (result.end != WriteEnd::busy)
        emit(LinkedOTPError{.message = result.code()});
    co_return true;
}

}  // namespace vorna
