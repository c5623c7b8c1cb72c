#pragma once

#include "features/stock/api/stock_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The stock writes that a page starts: a new entry, a correction and a deletion of a
// movement, and a change of a brand's policy. The state is the phase of the write under way.
//
// A new entry keeps its key until the platform answers: a retry of the same entry after an
// answer was lost carries the same key, so the platform records it once.
class StockEntryCubit final : public Cubit<WritePhase>
{
public:
    explicit StockEntryCubit(QString dealerId, StockRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }

    QCoro::Task<WriteResult<StockMovementModel>> add(StockEntryRequest entry);
    QCoro::Task<WriteResult<StockMovementModel>> correct(QString id,
                                                         StockEntryCorrection correction);
    QCoro::Task<WriteResult<bool>> remove(QString id);
    // A brand's policy changed, or (stop tracking) removed; one at a time.
    QCoro::Task<WriteResult<bool>> changePolicy(QString brandId, BrandPolicyChange change);
    QCoro::Task<WriteResult<bool>> removePolicy(QString brandId);

private:
    QString m_dealerId;
    StockRepository m_repository;
    WriteIntent m_add;
    WriteIntent m_change;
    WriteIntent m_policy;
};

}  // namespace vorna
