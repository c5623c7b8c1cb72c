#pragma once

#include "features/noc_price/api/noc_price_repository.h"
#include "features/noc_price/api/noc_sync_status_model.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace vorna {

// Why a status read or an administrative action failed.
enum class NocAdminError { tooSoon, notNocData, busyOrOff, nocUnreachable, failed };

// 400, 413 and 422: not the Corporation's list; 409: busy or off; 429: too soon; 503: the
// server could not reach the Corporation; anything else, and any other error: failed.
NocAdminError nocAdminErrorOf(const std::exception_ptr &error);
NocAdminError nocAdminErrorOfStatus(int httpStatus);

struct NocPriceAdminState final
{
    std::optional<NocSyncStatusModel> status{};
    bool busy = false;
    std::optional<NocAdminError> error{};
    std::optional<QString> detail{};

    bool operator==(const NocPriceAdminState &) const = default;
};

// The administrators' sync of the Corporation's prices, for the panel of the prices page:
// the server's status, "sync now" and the fetch from this device forwarded to the server.
// A failure keeps the last status and says why.
class NocPriceAdminCubit final : public Cubit<NocPriceAdminState>
{
public:
    explicit NocPriceAdminCubit(NocPriceRepository repository = {});

    QCoro::Task<void> load();
    // True once the server has synced.
    QCoro::Task<bool> syncNow();
    // Downloads the price list on this device and hands it to the server as it came; true
    // once the server imported it. A failed download sends nothing.
    QCoro::Task<bool> fetchFromDevice();

private:
    void fail(const std::exception_ptr &error, QString detail);
    QCoro::Task<bool> settle(WriteResult<NocSyncStatusModel> result);

    NocPriceRepository m_repository;
    WriteIntent m_sync;
    WriteIntent m_import;
};

}  // namespace vorna
