#pragma once

#include "my_credit_state.h"

#include "features/credit/api/credit_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The signed-in customer's own credit accounts: the home's credit card and the list of
// accounts each make one for as long as they are shown.
class MyCreditCubit final : public Cubit<MyCreditState>
{
public:
    explicit MyCreditCubit(CreditRepository repository = {});

    // Loading, then the accounts of GET "/me/credit" or the error with its code.
    QCoro::Task<void> load();

private:
    CreditRepository m_repository;
};

}  // namespace vorna
