#include "admin_claim_detail_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

namespace {

// A document's new state. The platform takes no key; the write is the same whenever it is
// sent again, and a lost answer is settled by the document's state on the claim.
struct EvidenceWrite final
{
    using Value = bool;

    ClaimRepository repository;
    QString claimId;
    QString evidenceId;
    QString state;
    QString rejectNote;

    QString figures() const { return evidenceId + u'\n' + state + u'\n' + rejectNote; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        co_await claims.adminSetEvidence(claimId, evidenceId, state, rejectNote);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        const QString wanted = evidenceId;
        const QString wantedState = state;
        const ClaimTrackerModel tracker = co_await claims.adminClaim(claimId);
        for (const ClaimEvidenceModel &evidence : tracker.evidence) {
            if (evidence.id == wanted && evidence.state == wantedState)
                co_return true;
        }
        co_return std::nullopt;
    }
    // The claim as the write left it, where it cannot be read again.
    ClaimTrackerModel applied(ClaimTrackerModel model, const bool &) const
    {
        for (ClaimEvidenceModel &evidence : model.evidence) {
            if (evidence.id == evidenceId) {
                evidence.state = state;
                evidence.rejectNote = rejectNote;
            }
        }
        return model;
    }
};

// A move of the claim's stage; a lost answer is settled by the claim's stage and decision.
struct StageWrite final
{
    using Value = ClaimSummaryModel;

    ClaimRepository repository;
    QString claimId;
    ClaimRepository::StageChange change;

    QString figures() const
    {
        return change.stage + u'\n' + change.decision.value_or(QString()) + u'\n' +
               change.decisionReason.value_or(QString()) + u'\n' +
               (change.paidAmount ? QString::number(*change.paidAmount) : QString());
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<ClaimSummaryModel> send(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        ClaimRepository::StageChange body = change;
        co_return co_await claims.adminSetStage(claimId, std::move(body));
    }
    QCoro::Task<std::optional<ClaimSummaryModel>> readBack(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        const ClaimRepository::StageChange wanted = change;
        const ClaimTrackerModel tracker = co_await claims.adminClaim(claimId);
        if (tracker.claim.stage == wanted.stage &&
            (!wanted.decision || tracker.claim.decision == wanted.decision))
            co_return tracker.claim;
        co_return std::nullopt;
    }
    ClaimTrackerModel applied(ClaimTrackerModel model, const ClaimSummaryModel &answer) const
    {
        model.claim = answer;
        return model;
    }
};

}  // namespace

AdminClaimDetailCubit::AdminClaimDetailCubit(QString claimId, ClaimRepository repository)
    : Cubit(AdminClaimDetailState{})
    , m_claimId(std::move(claimId))
    , m_repository(std::move(repository))
{}

void AdminClaimDetailCubit::load()
{
    launch(reload());
}

QCoro::Task<void> AdminClaimDetailCubit::reload()
{
    // The write's own reload answers it.
    if (state().busy)
        co_return;
    co_await runLoad(++m_loadGeneration);
}

QCoro::Task<void> AdminClaimDetailCubit::runLoad(quint64 generation)
{
    const Owner owner = this->owner();
    if (!state().loaded())
        emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::loading});
    const ClaimRepository claims = m_repository.ownedBy(owner);
    auto tracker = co_await owner.attempt(asApiFailure(claims.adminClaim(m_claimId)));
    if (generation != m_loadGeneration || state().busy)
        co_return;
    if (!tracker) {
        co_return emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::error,
                                             .code = tracker.error().code()});
    }
    emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::loaded,
                               .model = std::move(tracker).value()});
}

QCoro::Task<ClaimWriteOutcome> AdminClaimDetailCubit::setEvidence(QString evidenceId,
                                                                  QString state,
                                                                  QString rejectNote)
{
    return write(EvidenceWrite{.repository = m_repository,
                               .claimId = m_claimId,
                               .evidenceId = std::move(evidenceId),
                               .state = std::move(state),
                               .rejectNote = std::move(rejectNote)});
}

QCoro::Task<ClaimWriteOutcome> AdminClaimDetailCubit::setStage(ClaimRepository::StageChange change)
{
    return write(StageWrite{
        .repository = m_repository, .claimId = m_claimId, .change = std::move(change)});
}

template <typename Write> QCoro::Task<ClaimWriteOutcome> AdminClaimDetailCubit::write(Write write)
{
    if (!state().actionable() || m_intent.running())
        co_return ClaimWriteOutcome{.busy = true};
    const Owner owner = this->owner();
    const ClaimTrackerModel before = state().model;
    AdminClaimDetailState next = state();
    next.busy = true;
    emit(next);
    // Loads begun before the write would show the claim as it was.
    ++m_loadGeneration;
    const WriteResult<typename Write::Value> result = co_await m_intent.run(owner, write);
    if (!result.written()) {
        emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::loaded,
                                   .model = before});
        co_return ClaimWriteOutcome{.code = result.code()};
    }
    const ClaimRepository claims = m_repository.ownedBy(owner);
    auto tracker = co_await owner.attempt(asApiFailure(claims.adminClaim(m_claimId)));
    if (tracker) {
        emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::loaded,
                                   .model = std::move(tracker).value()});
    } else {
        emit(AdminClaimDetailState{.status = AdminClaimDetailState::Status::loaded,
                                   .model = write.applied(before, *result.value),
                                   .stale = true,
                                   .code = tracker.error().code()});
    }
    co_return ClaimWriteOutcome{.written = true};
}

QCoro::Task<QByteArray> AdminClaimDetailCubit::evidenceBytes(QString evidenceId) const
{
    const ClaimRepository claims = m_repository;
    co_return co_await claims.evidenceBytes(m_claimId, std::move(evidenceId));
}

}  // namespace vorna
