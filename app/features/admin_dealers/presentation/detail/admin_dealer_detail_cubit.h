#pragma once

#include "features/admin_dealers/api/admin_dealers_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <map>
#include <optional>

namespace vorna {

// What a merchant's page shows: nothing read yet, the first read running, the record, or the
// code of a failed read.
struct AdminDealerDetailState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::optional<AdminDealerModel> dealer{};
    QString errorCode{};

    bool isLoading() const { return status == Status::initial || status == Status::loading; }
    bool operator==(const AdminDealerDetailState &) const = default;
};

// One merchant's record and its edits. load() passes through the loading state; every
// write ends with the record read again in place (no loading state), so what the page holds
// that the record does not (an outline being drawn) stays. The latest read wins. Each kind
// of write is its own intent: a press while the same one runs does nothing, and an answer
// that was lost is settled by reading the record back before anything is sent again.
class AdminDealerDetailCubit final : public Cubit<AdminDealerDetailState>
{
public:
    explicit AdminDealerDetailCubit(QString dealerId, AdminDealersRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }

    void load();
    QCoro::Task<void> reload();
    // The record read again in place, past the memory cache; a failure shows the error.
    QCoro::Task<void> refresh();

    QCoro::Task<WriteResult<bool>> saveContactPhone(QString phone);
    QCoro::Task<WriteResult<bool>> saveOffering(DealerProfileModel profile);
    QCoro::Task<WriteResult<bool>> saveAddress(AdminDealerAddress address);
    // phone: ten digits.
    QCoro::Task<WriteResult<bool>> setOwner(QString phone);
    // No read again: the brands sheet keeps its own copy until it closes.
    QCoro::Task<WriteResult<bool>> setBrandOnSale(QString brandId, bool onSale);
    QCoro::Task<WriteResult<bool>> suspend();
    // The waiting customers told; none when the answer was lost and the record shows the
    // merchant live.
    QCoro::Task<WriteResult<std::optional<int>>> reactivate();
    // The service area's corners, and the shop position when it was moved: the waiting
    // customers told. A lost answer is settled by the record's area (the count then 0).
    QCoro::Task<WriteResult<int>> saveServiceArea(QList<GeoPoint> corners, std::optional<GeoPoint> shop);

private:
    QCoro::Task<void> read(bool throughLoading);
    WriteIntent &intent(const QString &kind) { return m_intents[kind]; }
    template <typename Write> QCoro::Task<WriteResult<typename Write::Value>> write(Write write,
                                                                                   bool refreshAfter);

    QString m_dealerId;
    AdminDealersRepository m_repository;
    std::map<QString, WriteIntent> m_intents;
    int m_generation = 0;
};

}  // namespace vorna
