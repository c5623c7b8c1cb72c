#pragma once

#include "insurance_state.h"

#include "features/insurance/api/claim_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The customer's purchase records and claims for the insurance home. A load that a newer one
// overtook publishes nothing.
class InsuranceCubit final : public Cubit<InsuranceState>
{
public:
    explicit InsuranceCubit(ClaimRepository repository = {});

    // Loading, then the records of GET "/me/insurance" or the error with its code.
    QCoro::Task<void> load();

private:
    ClaimRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
