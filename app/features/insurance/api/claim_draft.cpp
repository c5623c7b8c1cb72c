/*
 * Starts a claim draft and counts its pending documents by type.
 */
#include "claim_draft.h"

#include <algorithm>

namespace vorna {

ClaimDraft ClaimDraft::start(std::optional<InsurancePolicyModel> policy, const QDateTime &now)
{
    ClaimDraft draft;
    draft.policy = std::move(policy);
    draft.incidentAt = now;
    return draft;
}

bool ClaimDraft::hasEvidenceOf(const QString &docType) const
{
    return evidenceCountOf(docType) > 0;
}

int ClaimDraft::evidenceCountOf(const QString &docType) const
{
    // Counts entries, not distinct documents: two with docType "bill" give 2, even if they share a
    // documentId.
    return int(std::count_if(pendingEvidence.begin(), pendingEvidence.end(),
                             [&](const PendingEvidence &e) { return e.docType == docType; }));
}

}  // namespace vorna
