#pragma once

#include "my_credit_account_state.h"

#include "features/credit/api/credit_repository.h"
#include "features/credit/api/credit_write_outcome.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// One of the signed-in customer's credit accounts, for its page: the account with its
// ledger, the disputes the customer raises on it and the settlements he announces. Each
// write goes through an intent of its own; a failed one is kept, so that Retry sends the same
// text or amount with the same key.
class MyCreditAccountCubit final : public Cubit<MyCreditAccountState>
{
public:
    using WriteOutcome = CreditWriteOutcome;

    explicit MyCreditAccountCubit(QString accountId, CreditRepository repository = {});

    const QString &accountId() const { return m_accountId; }

    // Loading, then the account of GET "/me/credit/:accountId" or the error with its code.
    QCoro::Task<void> load();
    // Reads the account again while it stays shown: on success the new account, on failure
    // the code and the state as it was.
    QCoro::Task<std::optional<QString>> reload();

    // Posts a new dispute with a key of its own, then reads the account again.
    QCoro::Task<WriteOutcome> raiseDispute(QString note);
    // The last dispute that failed, again with its text and key.
    QCoro::Task<WriteOutcome> retryDispute();
    // Announces that the customer is paying amount; the account is not read again (its
    // balance changes once the dealer records the payment).
    QCoro::Task<WriteOutcome> settleIntent(qint64 amount);
    // The last announcement that failed, again.
    QCoro::Task<WriteOutcome> retrySettleIntent();

private:
    struct Dispute
    {
        QString note;
        QString key;
    };

    QCoro::Task<WriteOutcome> sendDispute(Dispute dispute);
    QCoro::Task<WriteOutcome> sendSettleIntent(qint64 amount);

    QString m_accountId;
    CreditRepository m_repository;
    WriteIntent m_disputeIntent;
    WriteIntent m_settleIntent;
    std::optional<Dispute> m_failedDispute;
    std::optional<qint64> m_failedSettleAmount;
};

}  // namespace vorna
