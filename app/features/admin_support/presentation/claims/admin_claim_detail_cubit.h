#pragma once

#include "features/insurance/api/claim_repository.h"
#include "features/insurance/api/claim_write_outcome.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QByteArray>

#include <optional>

namespace vorna {

struct AdminClaimDetailState final
{
    enum class Status { loading, loaded, error };

    Status status = Status::loading;
    // Shown while loaded.
    ClaimTrackerModel model{};
    // A write runs.
    bool busy = false;
    // A write went through but the claim could not be read again: what is shown is the
    // write's own answer, and every action waits for a load that succeeds.
    bool stale = false;
    // Of a failed load, or of the failed read after a write while stale.
    QString code{};

    bool loaded() const { return status == Status::loaded; }
    // Whether a press may write now.
    bool actionable() const { return loaded() && !busy && !stale; }

    bool operator==(const AdminClaimDetailState &) const = default;
};

// One claim under review and the administrator's writes to it, one at a time: a press while
// a write runs, or while the shown claim is stale, sends nothing. After each write the claim is
// read again; a load asked for while a write runs is the write's own reload, and an answer to
// a load that a newer one replaced is dropped. A lost answer is read back from the claim
// before anything is sent again.
class AdminClaimDetailCubit final : public Cubit<AdminClaimDetailState>
{
public:
    AdminClaimDetailCubit(QString claimId, ClaimRepository repository = {});

    const QString &claimId() const { return m_claimId; }

    void load();
    QCoro::Task<void> reload();
    // state "accepted" or "rejected".
    QCoro::Task<ClaimWriteOutcome> setEvidence(QString evidenceId, QString state,
                                               QString rejectNote = {});
    QCoro::Task<ClaimWriteOutcome> setStage(ClaimRepository::StageChange change);
    // The document's bytes; failures reach the caller.
    QCoro::Task<QByteArray> evidenceBytes(QString evidenceId) const;

private:
    template <typename Write> QCoro::Task<ClaimWriteOutcome> write(Write write);
    QCoro::Task<void> runLoad(quint64 generation);

    QString m_claimId;
    ClaimRepository m_repository;
    WriteIntent m_intent;
    quint64 m_loadGeneration = 0;
};

}  // namespace vorna
