#pragma once

#include "features/insurance/api/claim_repository.h"
#include "features/insurance/api/claim_write_outcome.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>

namespace vorna {

// What the dealer's claim list shows: only the claims waiting on the dealer, or all.
struct BusinessClaimsQuery final
{
    bool pending = true;

    bool operator==(const BusinessClaimsQuery &) const = default;
};

// The claims that name a dealer, 20 a page, and the dealer's answers to them. The latest load
// wins: a page or a first page of a filter that a newer load replaced is dropped. One answer
// per claim runs at a time (a second press sends nothing); an answer whose reply was lost is
// read back from the dealer's list before anything is sent again.
class BusinessClaimsCubit final
    : public PagedListCubit<ClaimSummaryModel, ClaimRepository, BusinessClaimsQuery>
{
public:
    using SendingChanged = std::function<void()>;

    explicit BusinessClaimsCubit(QString dealerId, ClaimRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }
    bool pending() const { return query().pending; }
    // The first page, of the filter given or of the one shown.
    void loadPending(bool pending) { load(BusinessClaimsQuery{.pending = pending}); }

    // Whether an answer to claimId is being sent.
    bool sending(const QString &claimId) const;
    void setOnSendingChanged(SendingChanged onChange) { m_onSendingChanged = std::move(onChange); }

    // Records decision ("ours" or "not_ours") with note, then loads the list again under the
    // same filter.
    QCoro::Task<ClaimWriteOutcome> verify(QString claimId, QString decision, QString note);

private:
    QString m_dealerId;
    ClaimRepository m_repository;
    std::map<QString, WriteIntent> m_intents;
    SendingChanged m_onSendingChanged;
};

}  // namespace vorna
