/*
 * Loads a dealer's claims page by page and sends the dealer's answers to them. Reading goes
 * through the paged list base with a loader bound to the dealer id. An answer runs as a
 * VerifyWrite inside a WriteIntent kept per claim, which is also what sending looks at; once the
 * answer is written, the list is loaded again.
 */
#include "business_claims_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

namespace {

// The parameters are taken by value so the coroutine owns them while it waits; the loader that
// calls it holds only references.
QCoro::Task<PageResult<ClaimSummaryModel>> readDealerClaims(ClaimRepository repository,
                                                            QString dealerId,
                                                            BusinessClaimsQuery query, int page)
{
    ClaimListPage answer = co_await repository.dealerClaims(dealerId, query.pending, page);
    co_return PageResult<ClaimSummaryModel>{
        .items = std::move(answer.items), .hasMore = answer.hasMore, .page = int(answer.page)};
}

// The dealer's answer to one claim. The platform takes it without a key and refuses a second
// one ("claimAlreadyVerified"); a lost reply is settled by whether the claim shows an answer.
struct VerifyWrite final
{
    using Value = bool;

    ClaimRepository repository;
    QString dealerId;
    QString claimId;
    QString decision;
    QString note;

    // Both parts of the answer on separate lines, so changing either the decision or the note
    // changes the text.
    QString figures() const { return decision + u'\n' + note; }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const ClaimRepository claims = repository;
        co_await claims.verify(dealerId, claimId, decision, note);
        co_return true;
    }
    // Walks the dealer's whole list, not only the pending claims, since an answered claim no
    // longer waits. The same decision on the claim proves the write; no answer, another one or a
    // claim not found leaves it unproven.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const ClaimRepository claims = repository.fresh();
        for (int page = 1;; ++page) {
            const ClaimListPage answer = co_await claims.dealerClaims(dealerId, false, page);
            for (const ClaimSummaryModel &claim : answer.items) {
                if (claim.id == claimId) {
                    if (claim.merchantDecision == decision)
                        co_return true;
                    co_return std::nullopt;
                }
            }
            // An empty page ends the search even if the answer promises more, or the loop could go
            // on forever.
            if (!answer.hasMore || answer.items.empty())
                co_return std::nullopt;
        }
    }
};

}  // namespace

// The base and its loader get copies; only then are the arguments moved into the members.
BusinessClaimsCubit::BusinessClaimsCubit(QString dealerId, ClaimRepository repository)
    : PagedListCubit(
          repository,
          [dealerId](const ClaimRepository &claims, const BusinessClaimsQuery &query, int page,
                     int) { return readDealerClaims(claims, dealerId, query, page); },
          ClaimRepository::kPageLimit)
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{}

bool BusinessClaimsCubit::sending(const QString &claimId) const
{
    // An entry alone is not enough, its write must still be running.
    const auto it = m_intents.find(claimId);
    return it != m_intents.end() && it->second.running();
}

QCoro::Task<ClaimWriteOutcome> BusinessClaimsCubit::verify(QString claimId, QString decision,
                                                           QString note)
{
    const Owner owner = this->owner();
    // A second answer to the same claim meets the intent of the first, while other claims have
    // their own. The callback reports every phase change, so the cards can follow sending.
    auto [it, made] = m_intents.try_emplace(claimId, [this](WritePhase) {
        if (m_onSendingChanged)
            m_onSendingChanged();
    });
    Q_UNUSED(made);
    WriteIntent &intent = it->second;
    const VerifyWrite write{.repository = m_repository,
                            .dealerId = m_dealerId,
                            .claimId = claimId,
                            .decision = decision,
                            .note = note};
    const WriteResult<bool> result = co_await intent.run(owner, write);
    if (result.end == WriteEnd::busy)
        co_return ClaimWriteOutcome{.busy = true};
    if (!result.written())
        co_return ClaimWriteOutcome{.code = result.code()};
    // Fetches the list again so the claim shows its answer; a busy or failed write returns earlier
    // and leaves the list as it was.
    load();
    co_return ClaimWriteOutcome{.written = true};
}

}  // namespace vorna
