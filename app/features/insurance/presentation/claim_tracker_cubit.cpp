/*
 * Loads one claim for its tracker and sends the two writes a customer can make on it, a document
 * and an appeal. Each write is a small struct that knows how to send itself and how to read back
 * whether it took effect; a WriteIntent runs it and reports how it ended. finish() turns that end
 * into the outcome for the page and, after a success, starts a new load, so the claim on show
 * comes from the platform and not from a local edit.
 */
#include "claim_tracker_cubit.h"

#include "core/bloc/owner.h"

#include <algorithm>

namespace vorna {

namespace {

int trackedEvidenceOf(const ClaimTrackerModel &tracker, const QString &docType)
{
    return int(std::count_if(tracker.evidence.begin(), tracker.evidence.end(),
                             [&](const ClaimEvidenceModel &e) { return e.docType == docType; }));
}

// A document attached to the claim. The platform takes it without a key: a lost answer is
// settled by whether the claim now holds more documents of the type than before.
struct EvidenceWrite final
{
    using Value = bool;

    ClaimRepository repository;
    QString claimId;
    QString docType;
    QString documentId;
    bool forAppeal = false;
    int countBefore = 0;

    // The line break keeps the two parts apart, so "ab" with "c" and "a" with "bc" give different
    // texts.
    QString figures() const { return docType + u'\n' + documentId; }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        co_await claims.addEvidence(claimId, docType, documentId, forAppeal);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const ClaimRepository claims = repository.fresh();
        const ClaimTrackerModel tracker = co_await claims.tracker(claimId);
        // With 1 document of the type before the write, finding 2 now settles it as done. Finding
        // 1 gives no value, which leaves the write unconfirmed.
        if (trackedEvidenceOf(tracker, docType) > countBefore)
            co_return true;
        co_return std::nullopt;
    }
};

// The appeal, once a claim: a lost answer is settled by whether the claim shows it filed.
struct AppealWrite final
{
    using Value = bool;

    ClaimRepository repository;
    QString claimId;
    QString note;

    QString figures() const { return note; }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        co_await claims.appeal(claimId, note);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt attempt) const
    {
        const ClaimRepository claims = repository.fresh();
        const ClaimTrackerModel tracker = co_await claims.tracker(claimId);
        const std::optional<QDateTime> filed = tracker.claim.appealFiledAt;
        // The minute of slack accepts a filing time stamped a little before the attempt began. For
        // an attempt started at 10:00:00, 09:59:30 counts as this appeal and 09:58:30 does not.
        if (filed && *filed >= attempt.startedAt.addSecs(-60))
            co_return true;
        co_return std::nullopt;
    }
};

}  // namespace

ClaimTrackerCubit::ClaimTrackerCubit(QString claimId, ClaimRepository repository)
    : Cubit(ClaimTrackerInitial{})
    , m_claimId(std::move(claimId))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> ClaimTrackerCubit::load()
{
    const Owner owner = this->owner();
    // Numbers this load before its first wait, so any load still running becomes the older one.
    const quint64 generation = ++m_generation;
    emit(ClaimTrackerLoading{});
    const ClaimRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<ClaimTrackerModel> reading = asApiFailure(repository.tracker(m_claimId));
    Outcome<ClaimTrackerModel> tracker = co_await owner.attempt(std::move(reading));
    // If load 4 returns after load 5 has started, m_generation is 5 and load 4 leaves without
    // publishing its claim or its error.
    if (generation != m_generation)
        co_return;
    if (!tracker)
        co_return emit(ClaimTrackerError{tracker.error().code()});
    emit(ClaimTrackerLoaded{std::move(*tracker)});
}

ClaimWriteOutcome ClaimTrackerCubit::finish(const WriteEnd end, const QString &code)
{
    if (end == WriteEnd::busy)
        return {.busy = true};
    // foundDone is a success too: the reply was lost, but the read-back showed the write on the
    // claim.
    if (end != WriteEnd::done && end != WriteEnd::foundDone)
        return {.code = code};
    // The load is started, not awaited, so the page can report the success while the claim is
    // still loading.
    launch(load());
    return {.written = true};
}

QCoro::Task<ClaimWriteOutcome> ClaimTrackerCubit::addEvidence(QString docType, QString documentId,
                                                              bool forAppeal)
{
    // writing() looks at both intents, so a running appeal also holds back a document, and the
    // other way round. Each intent alone would know only its own run.
    if (writing())
        co_return ClaimWriteOutcome{.busy = true};
    const Owner owner = this->owner();
    int countBefore = 0;
    // Counted before anything is sent. A count taken later could include the new document, and the
    // read-back would then find no increase.
    if (const auto *loaded = state().as<ClaimTrackerLoaded>())
        countBefore = trackedEvidenceOf(loaded->tracker, docType);
    const EvidenceWrite write{.repository = m_repository,
                              .claimId = m_claimId,
                              .docType = docType,
                              .documentId = documentId,
                              .forAppeal = forAppeal,
                              .countBefore = countBefore};
    const WriteResult<bool> result = co_await m_evidenceIntent.run(owner, write);
    co_return finish(result.end, result.code());
}

QCoro::Task<ClaimWriteOutcome> ClaimTrackerCubit::appeal(QString note)
{
    if (writing())
        co_return ClaimWriteOutcome{.busy = true};
    const Owner owner = this->owner();
    const AppealWrite write{.repository = m_repository, .claimId = m_claimId, .note = note};
    const WriteResult<bool> result = co_await m_appealIntent.run(owner, write);
    co_return finish(result.end, result.code());
}

}  // namespace vorna
