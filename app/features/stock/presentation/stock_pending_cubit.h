#pragma once

#include "stock_pending_state.h"

#include "features/stock/api/stock_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/value_notifier.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The movements that wait for the dealer's approval, with the approval and the decline.
class StockPendingCubit final : public Cubit<StockPendingState>
{
public:
    explicit StockPendingCubit(QString dealerId, StockRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }

    // Through loading; completes when the list or the error is shown. A load started later
    // has the last word.
    QCoro::Task<void> load();
    // One decision at a time: a decision asked while one runs ends busy and sends nothing.
    // A decision the platform took reloads the list and answers written(); one it refused
    // with "stockMovementNotFound" (reviewed elsewhere) reloads the list too; any other
    // failure leaves the list as it was.
    QCoro::Task<WriteResult<StockMovementModel>> approve(QString id);
    QCoro::Task<WriteResult<StockMovementModel>> decline(QString id);
    // True while a decision runs.
    ValueNotifier<bool> &deciding() { return m_deciding; }

private:
    QCoro::Task<WriteResult<StockMovementModel>> decide(QString id, bool approve);

    QString m_dealerId;
    StockRepository m_repository;
    quint64 m_generation = 0;
    ValueNotifier<bool> m_deciding{false};
    WriteIntent m_decision;
};

}  // namespace vorna
