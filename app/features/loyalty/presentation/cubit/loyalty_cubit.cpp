/*
 * Loads the loyalty page's state and applies referral codes. A load reads the summary, then the
 * leaderboard, and emits one loaded state at the end; a generation counter silences an older load
 * when it resumes after a newer one has begun. Applying a code goes through the write intent and
 * emits no state here, so the caller has to load again to show its effect.
 */
#include "loyalty_cubit.h"

#include "features/loyalty/data/models/loyalty_response_model.h"

namespace vorna {

namespace {

// The referral code a customer applies: sent without a key; a lost answer is settled by
// the summary, which says once a code has been applied.
struct ReferralWrite final
{
    using Value = bool;

    LoyaltyRepository repository{};
    QString code{};

    QString figures() const { return code; }
    QString keyAt(const QDateTime &) const { return {}; }

    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.applyReferralCode(code);
        co_return true;
    }

    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // Read past the memory cache, which could still hold a summary from before the code was
        // sent. One ledger item is enough, as only the flag is used.
        const LoyaltySummaryModel summary = co_await repository.fresh().getSummary(1, 1);
        co_return summary.referralApplied ? std::optional(true) : std::nullopt;
    }
};

}  // namespace

LoyaltyCubit::LoyaltyCubit(LoyaltyRepository repository)
    : Cubit<LoyaltyState>(LoyaltyInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> LoyaltyCubit::load(std::optional<QString> dealerId, bool fresh)
{
    const Owner owner = this->owner();
    // Taken before the first co_await: if one load holds 1 and a second raises the counter to 2,
    // the first finds the mismatch when it resumes and ends without emitting.
    const quint64 generation = ++m_generation;
    const LoyaltyRepository loyalty = (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    emit(LoyaltyLoading{});
    QCoro::Task<LoyaltySummaryModel> reading = asApiFailure(loyalty.getSummary());
    Outcome<LoyaltySummaryModel> summary = co_await owner.attempt(std::move(reading));
    if (generation != m_generation)
        co_return;
    if (!summary)
        co_return emit(LoyaltyError{});
    std::optional<LoyaltyResponseModel> board;
    // Trimming serves the blank test only; the id is sent untrimmed.
    if (dealerId && !dealerId->trimmed().isEmpty()) {
        QCoro::Task<LoyaltyResponseModel> boardReading =
            asApiFailure(loyalty.getLeaderboard(*dealerId));
        Outcome<LoyaltyResponseModel> read = co_await owner.attempt(std::move(boardReading));
        if (generation != m_generation)
            co_return;
        if (read)
            board = std::move(read).value();
    }
    emit(LoyaltyLoaded{.summary = std::move(summary).value(), .leaderboard = std::move(board)});
}

QCoro::Task<WriteResult<bool>> LoyaltyCubit::applyReferral(QString code)
{
    ReferralWrite write{.repository = m_repository, .code = std::move(code)};
    co_return co_await m_referral.run(owner(), std::move(write));
}

}  // namespace vorna
