#pragma once

#include "features/cash/api/cash_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// What the signed-in agent owes the business; any failure reads as nothing owed.
class MyCashPositionCubit final : public Cubit<MyCashPositionModel>
{
public:
    explicit MyCashPositionCubit(CashRepository repository = {});

    void load();
    QCoro::Task<void> loading();

private:
    CashRepository m_repository;
};

}  // namespace vorna
