/*
 * Holds the state of one dealer credit account and sends the writes made on it. A read goes out
 * through the repository and comes back as a Loaded state or as an error code. A write is packed
 * into a small struct that knows its key and how to send itself, and is run by a WriteIntent, one
 * for entries and another for the limit. Once a write has gone through, reload() brings in the new
 * figures, so the shown account comes from a read and not from the write's own result.
 */
#include "dealer_credit_account_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

namespace {

// One entry with the key its user action made.
struct CreditEntryWrite final
{
    using Value = CreditAccountModel;

    CreditRepository repository;
    CreditAccountRef account;
    CreditRepository::Entry entry;

    // The key stands for the whole entry here: two entries with equal amounts but different keys
    // count as different figures.
    QString figures() const { return entry.idempotencyKey; }
    // The instant is ignored because entryAt() already fixed the key; deriving a new one here
    // would turn a retry into a second entry.
    QString keyAt(const QDateTime &) const { return entry.idempotencyKey; }
    QCoro::Task<CreditAccountModel> send(WriteAttempt) const
    {
        // These copies live in the coroutine frame, so the request does not lean on this struct
        // once the call has suspended.
        const CreditRepository credit = repository;
        const CreditAccountRef target = account;
        CreditRepository::Entry body = entry;
        co_return co_await credit.addEntry(target.dealerId, target.accountId, std::move(body));
    }
};

// The credit limit, which turns pay later on or off; the platform takes it without a key.
struct CreditLimitWrite final
{
    using Value = CreditAccountModel;

    CreditRepository repository;
    CreditAccountRef account;
    bool clearLimit = false;
    std::optional<qint64> limitAmount;

    QString figures() const
    {
        // clearLimit wins over an amount: true with 5000 gives "off", as does false without an
        // amount, while false with 5000 gives "5000".
        return clearLimit || !limitAmount ? QStringLiteral("off") : QString::number(*limitAmount);
    }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<CreditAccountModel> send(WriteAttempt) const
    {
        const CreditRepository credit = repository;
        const CreditAccountRef target = account;
        co_return co_await credit.updateAccount(target.dealerId, target.accountId, clearLimit,
                                                limitAmount);
    }
};

}  // namespace

DealerCreditAccountCubit::DealerCreditAccountCubit(CreditAccountRef account,
                                                   CreditRepository repository)
    : Cubit(DealerCreditAccountInitial{})
    , m_account(std::move(account))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> DealerCreditAccountCubit::load()
{
    const Owner owner = this->owner();
    emit(DealerCreditAccountLoading{});
    const CreditRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<CreditAccountDetailModel> reading =
        asApiFailure(repository.dealerAccountDetail(m_account.dealerId, m_account.accountId));
    Outcome<CreditAccountDetailModel> detail = co_await owner.attempt(std::move(reading));
    if (!detail)
        co_return emit(DealerCreditAccountError{detail.error().code()});
    emit(DealerCreditAccountLoaded{std::move(*detail)});
}

QCoro::Task<std::optional<QString>> DealerCreditAccountCubit::reload()
{
    // No Loading state is emitted here, which is what keeps the present account on screen while
    // the read runs.
    const Owner owner = this->owner();
    const CreditRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<CreditAccountDetailModel> reading =
        asApiFailure(repository.dealerAccountDetail(m_account.dealerId, m_account.accountId));
    Outcome<CreditAccountDetailModel> detail = co_await owner.attempt(std::move(reading));
    if (!detail) {
        // The failure is returned and not emitted, so listeners still hold the last good account.
        const QString code = detail.error().code();
        co_return code;
    }
    emit(DealerCreditAccountLoaded{std::move(*detail)});
    co_return std::nullopt;
}

CreditRepository::Entry DealerCreditAccountCubit::entryAt(const QDateTime &instant, QString kind,
                                                          qint64 amount) const
{
    return {.amount = amount,
            .idempotencyKey =
                CreditRepository::idempotencyKey(instant, QStringLiteral("-"), m_account.accountId),
            .kind = std::move(kind)};
}

CreditRepository::Entry DealerCreditAccountCubit::paymentAt(const QDateTime &instant,
                                                            qint64 amount) const
{
    // The entry differs from a plain one only in its kind and in the direction, which entryAt()
    // leaves unset.
    CreditRepository::Entry entry = entryAt(instant, QStringLiteral("settlement"), amount);
    entry.direction = QStringLiteral("received");
    return entry;
}

CreditRepository::Entry DealerCreditAccountCubit::emptiesAt(const QDateTime &instant,
                                                            qint64 count) const
{
    // Built on a payment of 0, so it is also a "settlement" that was "received"; a count of 3
    // gives amount 0 and one line of 3 empties.
    CreditRepository::Entry entry = paymentAt(instant, 0);
    entry.cylinders = {{.qty = count, .type = QStringLiteral("empty")}};
    return entry;
}

QCoro::Task<CreditWriteOutcome> DealerCreditAccountCubit::addEntry(CreditRepository::Entry entry)
{
    const Owner owner = this->owner();
    const CreditEntryWrite write{
        .repository = m_repository, .account = m_account, .entry = std::move(entry)};
    const WriteResult<CreditAccountModel> result = co_await m_entryIntent.run(owner, write);
    if (result.end == WriteEnd::busy)
        co_return CreditWriteOutcome{.busy = true};
    if (!result.written())
        co_return CreditWriteOutcome{.code = result.code()};
    // The write already stands at this point, so a failed read is reported beside sent = true and
    // must not be taken as a reason to send the entry again.
    const std::optional<QString> reloadError = co_await owner.call(reload());
    co_return CreditWriteOutcome{.sent = true, .reloadError = reloadError};
}

QCoro::Task<CreditWriteOutcome>
DealerCreditAccountCubit::updateLimit(bool clearLimit, std::optional<qint64> limitAmount)
{
    const Owner owner = this->owner();
    const CreditLimitWrite write{.repository = m_repository,
                                 .account = m_account,
                                 .clearLimit = clearLimit,
                                 .limitAmount = limitAmount};
    const WriteResult<CreditAccountModel> result = co_await m_limitIntent.run(owner, write);
    if (result.end == WriteEnd::busy)
        co_return CreditWriteOutcome{.busy = true};
    if (!result.written())
        co_return CreditWriteOutcome{.code = result.code()};
    // As in addEntry(), a failed read leaves sent true and only fills reloadError.
    const std::optional<QString> reloadError = co_await owner.call(reload());
    co_return CreditWriteOutcome{.sent = true, .reloadError = reloadError};
}

}  // namespace vorna
