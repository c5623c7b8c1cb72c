#pragma once

#include "dealer_credit_account_state.h"

#include "features/credit/api/credit_account_ref.h"
#include "features/credit/api/credit_repository.h"
#include "features/credit/api/credit_write_outcome.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// A dealer's credit account, for its page: the account with its ledger and every write the
// dealer makes on it. An entry carries the key its user action made (entryAt): a retry of
// that action sends the same entry with the same key. After a write the account is read
// again while it stays shown.
class DealerCreditAccountCubit final : public Cubit<DealerCreditAccountState>
{
public:
    explicit DealerCreditAccountCubit(CreditAccountRef account, CreditRepository repository = {});

    const CreditAccountRef &account() const { return m_account; }

    // Loading, then the account or the error with its code.
    QCoro::Task<void> load();
    // Reads the account again while it stays shown: on success the new account, on failure
    // the code and the state as it was.
    QCoro::Task<std::optional<QString>> reload();

    // An entry of kind for this account with the account key of instant.
    CreditRepository::Entry entryAt(const QDateTime &instant, QString kind, qint64 amount) const;
    // A payment received: a settlement of amount.
    CreditRepository::Entry paymentAt(const QDateTime &instant, qint64 amount) const;
    // Empty cylinders back: a settlement of 0 with one line of count empties, without a brand.
    CreditRepository::Entry emptiesAt(const QDateTime &instant, qint64 count) const;

    // Posts entry, then reads the account again.
    QCoro::Task<CreditWriteOutcome> addEntry(CreditRepository::Entry entry);
    // Pay later on with limitAmount, or off (clearLimit); then reads the account again.
    QCoro::Task<CreditWriteOutcome> updateLimit(bool clearLimit,
                                                std::optional<qint64> limitAmount = {});

private:
    CreditAccountRef m_account;
    CreditRepository m_repository;
    WriteIntent m_entryIntent;
    WriteIntent m_limitIntent;
};

}  // namespace vorna
