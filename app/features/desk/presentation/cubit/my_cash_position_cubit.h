#pragma once

#include "features/cash/api/cash_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// What the signed-in agent owes the business; none until the platform has answered. A failed
// read leaves what was shown: an unknown position is never shown as nothing owed.
class MyCashPositionCubit final : public Cubit<std::optional<MyCashPositionModel>>
{
public:
    explicit MyCashPositionCubit(CashRepository repository = {});

    void load();
    QCoro::Task<void> loading();

private:
    CashRepository m_repository;
};

}  // namespace vorna
