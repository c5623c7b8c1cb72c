#pragma once

#include "cash_unsettled_state.h"

#include "features/cash/api/cash_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The agents of a dealer who still hold cash, for the desk's bar.
class CashUnsettledCubit final : public Cubit<CashUnsettledState>
{
public:
    explicit CashUnsettledCubit(CashRepository repository = {});

    // Shows progress, then the list or the error.
    void load(QString dealerId);
    // Reads again without progress; a failure keeps what is shown.
    void refresh(QString dealerId);

    QCoro::Task<void> loading(QString dealerId);
    QCoro::Task<void> refreshing(QString dealerId);

private:
    CashRepository m_repository;
};

}  // namespace vorna
