#pragma once

#include "claim_tracker_state.h"

#include "features/insurance/api/claim_repository.h"
#include "features/insurance/api/claim_write_outcome.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

// One claim for its tracker: the claim with its steps and documents, the documents the
// customer adds and the appeal. The latest load wins: an answer that a newer load overtook
// publishes nothing. One write runs at a time; a press while one runs sends nothing. A write
// whose answer was lost is read back from the claim before it is sent again.
class ClaimTrackerCubit final : public Cubit<ClaimTrackerState>
{
public:
    explicit ClaimTrackerCubit(QString claimId, ClaimRepository repository = {});

    const QString &claimId() const { return m_claimId; }
    bool writing() const { return m_evidenceIntent.running() || m_appealIntent.running(); }

    // Loading, then the claim of GET "/me/claims/:claimId" or the error with its code.
    QCoro::Task<void> load();
    // Attaches an uploaded document with the customer's consent, then loads the claim again.
    QCoro::Task<ClaimWriteOutcome> addEvidence(QString docType, QString documentId, bool forAppeal);
    // Files the appeal, then loads the claim again.
    QCoro::Task<ClaimWriteOutcome> appeal(QString note);

private:
    ClaimWriteOutcome finish(const WriteEnd end, const QString &code);

    QString m_claimId;
    ClaimRepository m_repository;
    quint64 m_generation = 0;
    WriteIntent m_evidenceIntent;
    WriteIntent m_appealIntent;
};

}  // namespace vorna
