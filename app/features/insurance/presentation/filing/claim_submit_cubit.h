#pragma once

#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/claim_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// How a filing ended: busy while another submission runs (nothing was sent); written with the
// new claim's id and how many documents could not be attached; else the code to show.
struct ClaimSubmitOutcome final
{
    bool busy = false;
    bool written = false;
    QString claimId{};
    int missingDocuments = 0;
    QString code{};
};

// The customer's claim submission, kept for the session so that leaving the filing pages does
// not lose its answer. Its state is the phase of the write. The claim is created once; then
// each document of the draft is attached in order, a failed one tried once more. A submission
// whose answer was lost is looked for among the customer's claims before it is sent again.
class ClaimSubmitCubit final : public Cubit<WritePhase>
{
public:
    explicit ClaimSubmitCubit(ClaimRepository repository = {});

    QCoro::Task<ClaimSubmitOutcome> submit(ClaimRepository::NewClaim claim,
                                           std::vector<PendingEvidence> evidence);

private:
    QCoro::Task<int> attach(QString claimId, std::vector<PendingEvidence> evidence);

    ClaimRepository m_repository;
    WriteIntent m_intent;
};

}  // namespace vorna
