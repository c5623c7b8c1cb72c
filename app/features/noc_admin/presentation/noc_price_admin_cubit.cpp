/*
 * Reads the server's sync status and runs the two writes that renew it: a sync done by the server,
 * and a price list downloaded on this device and forwarded. Each run first emits a busy state that
 * keeps the last known status, so there is something to show during the wait. Both writes end in
 * settle(), which emits the new status or hands the failure to fail(). There it becomes a
 * NocAdminError kind for the message and an optional detail text.
 */
#include "noc_price_admin_cubit.h"

#include "features/noc_price/api/noc_device_fetch.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace vorna {

namespace {

// The server syncs at once; there is nothing of the request to key.
struct NocSyncNowWrite final
{
    using Value = NocSyncStatusModel;
    NocPriceRepository repository;

    QString figures() const { return QStringLiteral("sync"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        const NocPriceRepository writer = repository;
        co_return co_await writer.syncNow();
    }
};

// The device's download, forwarded as it came; a new download is a new write.
struct NocImportWrite final
{
    using Value = NocSyncStatusModel;
    NocPriceRepository repository;
    nlohmann::ordered_json body;

    // The whole body serves as the figures, so a download with different content counts as a
    // different write.
    QString figures() const { return QString::fromStdString(body.dump()); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        const NocPriceRepository writer = repository;
        // A copy is moved on, not the member: send() is const and leaves the body whole for a
        // further attempt.
        nlohmann::ordered_json forwarded = body;
        co_return co_await writer.importNocBody(std::move(forwarded));
    }
};

// Rethrowing is the way to look inside an exception_ptr. The most specific handler stands first,
// and something that is no std::exception still gives its code.
QString detailOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &failure) {
        return failure.toString();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return errorCodeOf(error);
    }
}

}  // namespace

NocAdminError nocAdminErrorOfStatus(int httpStatus)
{
    // Bad request, body too large and unprocessable content all mean that the server refused what
    // it was sent, so they share one kind. A status not listed, including the 0 that settle()
    // uses, counts as failed.
    switch (httpStatus) {
    case 400:
    case 413:
    case 422:
        return NocAdminError::notNocData;
    case 409:
        return NocAdminError::busyOrOff;
    case 429:
        return NocAdminError::tooSoon;
    case 503:
        return NocAdminError::nocUnreachable;
    default:
        return NocAdminError::failed;
    }
}

NocAdminError nocAdminErrorOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &failure) {
        return nocAdminErrorOfStatus(failure.status());
    } catch (...) {
        return NocAdminError::failed;
    }
}

NocPriceAdminCubit::NocPriceAdminCubit(NocPriceRepository repository)
    : Cubit(NocPriceAdminState{})
    , m_repository(std::move(repository))
{}

void NocPriceAdminCubit::fail(const std::exception_ptr &error, QString detail)
{
    // Starting from the current state keeps the last status beside the error.
    NocPriceAdminState next = state();
    next.busy = false;
    next.error = nocAdminErrorOf(error);
    next.detail = detail.isEmpty() ? std::nullopt : std::optional<QString>(std::move(detail));
    emit(std::move(next));
}

QCoro::Task<void> NocPriceAdminCubit::load()
{
    const Owner owner = this->owner();
    // The error and the detail are left out, which clears those of an earlier run.
    emit(NocPriceAdminState{.status = state().status, .busy = true});
    const NocPriceRepository repository = m_repository.ownedBy(owner);
    std::exception_ptr failure;
    try {
        NocSyncStatusModel status = co_await owner.call(repository.getSyncStatus());
        emit(NocPriceAdminState{.status = std::move(status)});
        co_return;
    } catch (const OwnerGone &) {
        // With the owner gone there is no one to show a failure to, so this passes on before the
        // general handler can turn it into a state.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    fail(failure, detailOf(failure));
}

QCoro::Task<bool> NocPriceAdminCubit::settle(WriteResult<NocSyncStatusModel> result)
{
    // The run that holds the intent reports its own end, so the state is left alone here.
    if (result.end == WriteEnd::busy)
        co_return false;
    if (result.written()) {
        emit(NocPriceAdminState{.status = std::move(*result.value)});
        co_return true;
    }
    // A write can end unwritten without an ApiException; one is then made from the result's code
    // with status 0. The detail falls back to the code when the message is empty.
    const ApiException error =
        result.error ? *result.error : ApiException(0, result.code(), QString());
    fail(std::make_exception_ptr(error), error.message().isEmpty() ? error.code()
                                                                    : error.message());
    co_return false;
}

QCoro::Task<bool> NocPriceAdminCubit::syncNow()
{
    const Owner owner = this->owner();
    // Tested before the emit, so a second call during a running sync changes no state.
    if (m_sync.running())
        co_return false;
    emit(NocPriceAdminState{.status = state().status, .busy = true});
    // A named value moved in: a temporary handed to a coroutine is destroyed twice by GCC.
    NocSyncNowWrite write{m_repository};
    WriteResult<NocSyncStatusModel> result = co_await m_sync.run(owner, std::move(write));
    co_return co_await settle(std::move(result));
}

QCoro::Task<bool> NocPriceAdminCubit::fetchFromDevice()
{
    const Owner owner = this->owner();
    if (m_import.running())
        co_return false;
    emit(NocPriceAdminState{.status = state().status, .busy = true});
    std::exception_ptr failure;
    nlohmann::ordered_json body;
    try {
        // The download comes before the write, so if it fails, nothing is sent to the server and
        // the import intent isn't started.
        body = co_await owner.call(NocDeviceFetch::fetchPriceList());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        fail(failure, detailOf(failure));
        co_return false;
    }
    // Named and moved in for the same reason as in syncNow(); the body is moved too, as a price
    // list needn't be copied here.
    NocImportWrite write{m_repository, std::move(body)};
    WriteResult<NocSyncStatusModel> result = co_await m_import.run(owner, std::move(write));
    co_return co_await settle(std::move(result));
}

}  // namespace vorna
