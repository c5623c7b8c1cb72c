/*
 * Joins a merchant's record and its credit accounts into one value, and moves the merchant between
 * active and suspended. reload() starts the record's read, readBoth() collects the accounts while
 * it runs, and show() emits the pair or the failure. Both status changes go through changeStatus()
 * and its one intent, so a suspension and a reactivation cannot run at once.
 */
#include "business_detail_cubit.h"

namespace vorna {

namespace {

// A merchant's move to active or suspended; a lost answer is settled by its record.
struct DealerStatusWrite final
{
    using Value = bool;

    AdminOpsRepository repository;
    QString dealerId;
    bool active = false;

    QString figures() const { return active ? QStringLiteral("reactivate") : QStringLiteral("suspend"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const AdminOpsRepository ops = repository;
        if (active)
            co_await ops.reactivateDealer(dealerId);
        else
            co_await ops.suspendDealer(dealerId);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const AdminOpsRepository ops = repository.fresh();
        // Copied before the wait and compared with the status read after it. A record still in the
        // other status settles nothing.
        const bool wanted = active;
        const AdminDealerDetail detail = co_await ops.dealer(dealerId);
        if (detail.isActive() == wanted)
            co_return true;
        co_return std::nullopt;
    }
};

}  // namespace

qint64 BusinessDetailData::cylindersOut() const
{
    qint64 total = 0;
    for (const CreditAccountModel &account : accounts)
        total += account.cylinders;
    return total;
}

// Credits do not offset debts: balances of 500, 0 and -200 give 500, not 300.
qint64 BusinessDetailData::outstanding() const
{
    qint64 total = 0;
    for (const CreditAccountModel &account : accounts) {
        if (account.balance >= 1)
            total += account.balance;
    }
    return total;
}

BusinessDetailCubit::BusinessDetailCubit(QString dealerId, AdminOpsRepository repository,
                                         CreditRepository credit)
    : AdminReadCubit(std::move(repository))
    , m_dealerId(std::move(dealerId))
    , m_credit(std::move(credit))
{}

QCoro::Task<void> BusinessDetailCubit::reload(bool fresh)
{
    QCoro::Task<AdminDealerDetail> detail = reader(fresh).dealer(m_dealerId);
    const CreditRepository credit = (fresh ? m_credit.fresh() : m_credit).ownedBy(owner());
    return show(readBoth(std::move(detail), credit, m_dealerId));
}

// Takes everything by value, as the coroutine outlives the call in reload() that started it.
QCoro::Task<BusinessDetailData> BusinessDetailCubit::readBoth(QCoro::Task<AdminDealerDetail> detail,
                                                              CreditRepository credit,
                                                              QString dealerId)
{
    // The record's read is already on its way; the accounts' pages follow one another.
    BusinessDetailData data;
    std::exception_ptr accountsFailure;
    try {
        // With 120 accounts the pages bring 50, 50 and 20. The limit stops the loop after 1000
        // pages, at most 50,000 accounts.
        for (int page = 1; page <= kAccountsPageLimit; ++page) {
            const CreditRepository::AccountQuery query{.page = page, .limit = kAccountsPageSize};
            CreditAccountListPage read = co_await credit.dealerAccounts(dealerId, query);
            // Worked out before the items are moved from. An empty page ends the reading even if
            // it says there is more.
            const bool more = read.hasMore && !read.items.empty();
            for (CreditAccountModel &account : read.items)
                data.accounts.push_back(std::move(account));
            if (!more)
                break;
        }
    } catch (...) {
        // Kept rather than thrown at once, so the record's read is still awaited below. When both
        // fail, the record's failure is the one reported.
        accountsFailure = std::current_exception();
    }
    data.detail = co_await std::move(detail);
    if (accountsFailure)
        std::rethrow_exception(accountsFailure);
    co_return data;
}

QCoro::Task<WriteResult<bool>> BusinessDetailCubit::suspend()
{
    return changeStatus(false);
}

QCoro::Task<WriteResult<bool>> BusinessDetailCubit::reactivate()
{
    return changeStatus(true);
}

QCoro::Task<WriteResult<bool>> BusinessDetailCubit::changeStatus(bool active)
{
    const Owner owner = this->owner();
    DealerStatusWrite write{.repository = repository(), .dealerId = m_dealerId, .active = active};
    WriteResult<bool> result = co_await m_intent.run(owner, std::move(write));
    if (result.written()) {
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
