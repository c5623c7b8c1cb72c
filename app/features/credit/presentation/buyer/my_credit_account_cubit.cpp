/*
 * Holds the state of one credit account and carries out its reads and writes. load() may replace
 * the state with loading or an error, whereas reload() changes it only on success and returns the
 * error code otherwise. Disputes and settlements each run through their own WriteIntent, so one
 * does not make the other busy. A failed write is remembered in m_failedDispute or
 * m_failedSettleAmount until a write of the same sort succeeds, and the retry methods send from
 * there.
 */
#include "my_credit_account_cubit.h"

#include "core/bloc/owner.h"
#include "core/utils/clock.h"

namespace vorna {

namespace {

// The customer's dispute: the account key made when the customer submitted it, the same for
// every retry of that text.
struct DisputeWrite final
{
    using Value = bool;

    CreditRepository repository;
    QString accountId;
    QString note;
    QString key;

    // The key is part of the figures, so the same note submitted twice counts as two different
    // writes: key "k1" with note "Late" gives "k1", a line break and "Late".
    QString figures() const { return key + u'\n' + note; }
    // Ignores the time, because the key was fixed when the dispute was raised and a retry must
    // carry the same one.
    QString keyAt(const QDateTime &) const { return key; }
    QCoro::Task<bool> send(WriteAttempt attempt) const
    {
        const CreditRepository credit = repository;
        co_await credit.raiseDispute(accountId, attempt.key, note);
        co_return true;
    }
};

// The announcement of a settlement; the platform takes it without a key.
struct SettleIntentWrite final
{
    using Value = bool;

    CreditRepository repository;
    QString accountId;
    qint64 amount = 0;

    QString figures() const { return QString::number(amount); }
    // An empty key, as settleIntent() on the repository takes none; only the amount tells one
    // announcement from another.
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const CreditRepository credit = repository;
        co_await credit.settleIntent(accountId, amount);
        co_return true;
    }
};

}  // namespace

MyCreditAccountCubit::MyCreditAccountCubit(QString accountId, CreditRepository repository)
    : Cubit(MyCreditAccountInitial{})
    , m_accountId(std::move(accountId))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> MyCreditAccountCubit::load()
{
    const Owner owner = this->owner();
    emit(MyCreditAccountLoading{});
    const CreditRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<CreditAccountDetailModel> reading =
        asApiFailure(repository.myAccountDetail(m_accountId));
    // A failed read comes back as an Outcome, so the error can be turned into a state here.
    Outcome<CreditAccountDetailModel> detail = co_await owner.attempt(std::move(reading));
    if (!detail)
        co_return emit(MyCreditAccountError{detail.error().code()});
    emit(MyCreditAccountLoaded{std::move(*detail)});
}

QCoro::Task<std::optional<QString>> MyCreditAccountCubit::reload()
{
    const Owner owner = this->owner();
    const CreditRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<CreditAccountDetailModel> reading =
        asApiFailure(repository.myAccountDetail(m_accountId));
    Outcome<CreditAccountDetailModel> detail = co_await owner.attempt(std::move(reading));
    if (!detail) {
        const QString code = detail.error().code();
        co_return code;
    }
    // Reached only after a successful read; until then no state is emitted and the page keeps what
    // it shows.
    emit(MyCreditAccountLoaded{std::move(*detail)});
    co_return std::nullopt;
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome> MyCreditAccountCubit::raiseDispute(QString note)
{
    // Checked before a key is made, so a second press during a running dispute changes nothing,
    // not even the kept failure.
    if (m_disputeIntent.running())
        co_return WriteOutcome{.busy = true};
    const QString key =
        CreditRepository::idempotencyKey(Clock::current().now(), QStringLiteral("-"), m_accountId);
    Dispute dispute{.note = std::move(note), .key = key};
    co_return co_await sendDispute(std::move(dispute));
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome> MyCreditAccountCubit::retryDispute()
{
    if (!m_failedDispute)
        co_return WriteOutcome{};
    // Works on a copy, since sendDispute() writes to m_failedDispute itself while this dispute is
    // still in use.
    Dispute dispute = *m_failedDispute;
    co_return co_await sendDispute(std::move(dispute));
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome> MyCreditAccountCubit::sendDispute(Dispute dispute)
{
    const Owner owner = this->owner();
    const DisputeWrite write{.repository = m_repository,
                             .accountId = m_accountId,
                             .note = dispute.note,
                             .key = dispute.key};
    const WriteResult<bool> result = co_await m_disputeIntent.run(owner, write);
    // Busy means this call sent nothing, so the dispute kept for a retry must stay as it is.
    if (result.end == WriteEnd::busy)
        co_return WriteOutcome{.busy = true};
    if (!result.written()) {
        // Replaces any earlier failed dispute: only the latest one can be retried.
        m_failedDispute = std::move(dispute);
        co_return WriteOutcome{.code = result.code()};
    }
    m_failedDispute.reset();
    // The dispute has been sent by now, so a failed read is reported beside sent = true. Treating
    // it as a failed write would invite a needless retry.
    const std::optional<QString> reloadError = co_await owner.call(reload());
    co_return WriteOutcome{.sent = true, .reloadError = reloadError};
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome> MyCreditAccountCubit::settleIntent(qint64 amount)
{
    co_return co_await sendSettleIntent(amount);
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome> MyCreditAccountCubit::retrySettleIntent()
{
    if (!m_failedSettleAmount)
        co_return WriteOutcome{};
    co_return co_await sendSettleIntent(*m_failedSettleAmount);
}

QCoro::Task<MyCreditAccountCubit::WriteOutcome>
MyCreditAccountCubit::sendSettleIntent(qint64 amount)
{
    const Owner owner = this->owner();
    const SettleIntentWrite write{
        .repository = m_repository, .accountId = m_accountId, .amount = amount};
    const WriteResult<bool> result = co_await m_settleIntent.run(owner, write);
    if (result.end == WriteEnd::busy)
        co_return WriteOutcome{.busy = true};
    if (!result.written()) {
        // Only the amount has to be kept, as the account is fixed for the life of the cubit.
        m_failedSettleAmount = amount;
        co_return WriteOutcome{.code = result.code()};
    }
    m_failedSettleAmount.reset();
    co_return WriteOutcome{.sent = true};
}

}  // namespace vorna
