#pragma once

#include "claim_list_page.h"
#include "claim_summary_model.h"
#include "claim_tracker_model.h"
#include "insurance_home_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace vorna {

// Insurance and claims for the three roles: the customer's records, filing, tracker and
// appeal; the dealer's verification; the administrators' review. Holds no state; failures of
// the client (ApiException) and of the readers (ModelFormatError) reach the caller. Ids go
// into the path as one encoded segment each. Struct arguments are named locals at the call
// site (docs/coroutines.md).
class ClaimRepository final : public ApiRepository<ClaimRepository>
{
public:
    static constexpr int kPageLimit = 20;

    // The body of a new claim, sent in this order.
    struct NewClaim
    {
        std::optional<QString> policyId = {};  // sent when given
        QString incidentType{};
        QDateTime incidentAt{};  // sent in UTC, ending in Z
        qint64 amountClaimed = 0;
        QString description{};
        bool confirmedSupplier = true;
        QString supplierNamedByCustomer{};  // sent when not empty
    };
    // An administrator's move of a claim's stage; the optional keys are sent when given.
    struct StageChange
    {
        QString stage{};
        std::optional<QString> decision = {};
        std::optional<QString> decisionReason = {};
        std::optional<qint64> paidAmount = {};
    };

    ClaimRepository() = default;

    // GET "/me/insurance".
    QCoro::Task<InsuranceHomeModel> insuranceHome() const;
    // POST "/me/claims": the new claim.
    QCoro::Task<ClaimSummaryModel> submit(NewClaim claim) const;
    // POST "/me/claims/:claimId/evidence" {"documentId", "docType", "consent": true,
    // "forAppeal"}.
    QCoro::Task<ClaimEvidenceModel> addEvidence(QString claimId, QString docType,
                                                QString documentId, bool forAppeal = false) const;
    // GET "/me/claims/:claimId".
    QCoro::Task<ClaimTrackerModel> tracker(QString claimId) const;
    // POST "/me/claims/:claimId/appeal" {"note"}.
    QCoro::Task<ClaimSummaryModel> appeal(QString claimId, QString note) const;

    // GET "/dealers/:dealerId/claims" {"pending": "1" when pendingOnly, "page", "limit": 20}.
    QCoro::Task<ClaimListPage> dealerClaims(QString dealerId, bool pendingOnly,
                                            int page = 1) const;
    // POST "/dealers/:dealerId/claims/:claimId/verify" {"decision", "note"}; decision "ours"
    // or "not_ours".
    QCoro::Task<ClaimSummaryModel> verify(QString dealerId, QString claimId, QString decision,
                                          QString note) const;

    // GET "/admin/claims" {"page", "limit": 20}.
    QCoro::Task<ClaimListPage> adminClaims(int page = 1) const;
    // GET "/admin/claims/:claimId", always fresh.
    QCoro::Task<ClaimTrackerModel> adminClaim(QString claimId) const;
    // PATCH "/admin/claims/:claimId/evidence/:evidenceId" {"state", "rejectNote"}.
    QCoro::Task<void> adminSetEvidence(QString claimId, QString evidenceId, QString state,
                                       QString rejectNote) const;
    // POST "/admin/claims/:claimId/stage" {"stage", and "decision", "decisionReason",
    // "paidAmount" when given}.
    QCoro::Task<ClaimSummaryModel> adminSetStage(QString claimId, StageChange change) const;
    // GET "/claims/:claimId/evidence/:evidenceId" {"purpose": "claim_review"}: the file's bytes.
    QCoro::Task<QByteArray> evidenceBytes(QString claimId, QString evidenceId) const;
};

}  // namespace vorna
