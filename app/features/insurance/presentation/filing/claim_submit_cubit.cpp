/*
 * Sends a claim and then its documents, publishing the write's phases as the cubit's state.
 * SubmitWrite packs the claim with the calls that send it and look it up again, and the write
 * intent runs it. Attaching needs the id of the created claim, so it starts only after a written
 * result. A document that fails does not undo the claim; it is only counted.
 */
#include "claim_submit_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

namespace {

// A new claim. The platform takes it without a key (and refuses a second open claim of the same
// policy, "claimAlreadyOpen"); a lost answer is settled by looking for a submitted claim with the
// same incident, amount, account and supplier among the customer's claims.
struct SubmitWrite final
{
    using Value = ClaimSummaryModel;

    ClaimRepository repository;
    ClaimRepository::NewClaim claim;

    // Joins the claim's values into one text, a missing policy counting as an empty line. The
    // incident time is put in UTC, so 10:00 at UTC+2 and 08:00 UTC give the same text.
    QString figures() const
    {
        return QStringList{claim.policyId.value_or(QString()), claim.incidentType,
                           claim.incidentAt.toUTC().toString(Qt::ISODateWithMs),
                           QString::number(claim.amountClaimed), claim.description,
                           claim.confirmedSupplier ? QStringLiteral("1") : QStringLiteral("0"),
                           claim.supplierNamedByCustomer}
            .join(u'\n');
    }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<ClaimSummaryModel> send(WriteAttempt) const
    {
        // These copies live in the coroutine's frame, so the request does not depend on this
        // object while it is suspended.
        const ClaimRepository claims = repository;
        const ClaimRepository::NewClaim body = claim;
        co_return co_await claims.submit(body);
    }
    QCoro::Task<std::optional<ClaimSummaryModel>> readBack(WriteAttempt) const
    {
        const ClaimRepository claims = repository.fresh();
        const ClaimRepository::NewClaim sent = claim;
        const InsuranceHomeModel home = co_await claims.insuranceHome();
        for (const ClaimSummaryModel &filed : home.claims) {
            if (filed.stage == u"submitted" && filed.incidentType == sent.incidentType &&
                filed.amountClaimed == sent.amountClaimed && filed.description == sent.description &&
                filed.supplierNamedByCustomer == sent.supplierNamedByCustomer)
                co_return filed;
        }
        // No match is reported as an empty result, not as an error.
        co_return std::nullopt;
    }
};

}  // namespace

ClaimSubmitCubit::ClaimSubmitCubit(ClaimRepository repository)
    : Cubit(WritePhase::idle)
    , m_repository(std::move(repository))
    , m_intent([this](WritePhase phase) { emit(phase); })
{}

QCoro::Task<ClaimSubmitOutcome> ClaimSubmitCubit::submit(ClaimRepository::NewClaim claim,
                                                         std::vector<PendingEvidence> evidence)
{
    const Owner owner = this->owner();
    const SubmitWrite write{.repository = m_repository, .claim = std::move(claim)};
    const WriteResult<ClaimSummaryModel> result = co_await m_intent.run(owner, write);
    // A busy outcome has written false and an empty code, so a caller must check busy before
    // treating it as a failure.
    if (result.end == WriteEnd::busy)
        co_return ClaimSubmitOutcome{.busy = true};
    if (!result.written())
        co_return ClaimSubmitOutcome{.code = result.code()};
    const QString claimId = result.value->id;
    // The claim exists from here on, so the outcome is written even if every document fails.
    const int missing = co_await owner.call(attach(claimId, std::move(evidence)));
    co_return ClaimSubmitOutcome{.written = true, .claimId = claimId, .missingDocuments = missing};
}

QCoro::Task<int> ClaimSubmitCubit::attach(QString claimId, std::vector<PendingEvidence> evidence)
{
    const Owner owner = this->owner();
    int missing = 0;
    for (const PendingEvidence &document : evidence) {
        bool attached = false;
        // The loop stops at the first success or after two attempts. With three documents, one
        // failing once and another failing twice, the result is 1; an empty list gives 0.
        for (int attempt = 0; attempt < 2 && !attached; ++attempt) {
            const ClaimRepository claims = m_repository;
            QCoro::Task<ClaimEvidenceModel> sending = asApiFailure(
                claims.addEvidence(claimId, document.docType, document.documentId, false));
            const Outcome<ClaimEvidenceModel> answer = co_await owner.attempt(std::move(sending));
            attached = bool(answer);
        }
        if (!attached)
            ++missing;
    }
    co_return missing;
}

}  // namespace vorna
