#pragma once

#include "loyalty_state.h"

#include "features/loyalty/api/loyalty_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The loyalty page's holder: the summary with the first page of the ledger and a dealer's
// leaderboard, and the referral code the customer applies.
class LoyaltyCubit final : public Cubit<LoyaltyState>
{
public:
    explicit LoyaltyCubit(LoyaltyRepository repository = {});

    // Loading, then the summary (page 1 of 20) and, for a dealer id that is not blank,
    // its leaderboard (absent when that read fails); a failed summary is the error. fresh:
    // past the memory cache (a pull to refresh). The latest load wins. Completes when the
    // state says so.
    QCoro::Task<void> load(std::optional<QString> dealerId = std::nullopt, bool fresh = false);

    // Applies a friend's code, as typed. One at a time: a press while one runs ends busy.
    // An answer that was lost is settled by reading the summary back.
    QCoro::Task<WriteResult<bool>> applyReferral(QString code);
    bool applying() const { return m_referral.running(); }

private:
    LoyaltyRepository m_repository;
    WriteIntent m_referral;
    quint64 m_generation = 0;
};

}  // namespace vorna
