/*
 * Reads the grant history, the merchants and the customer search from the repository, and runs the
 * two kinds of grant. Reads of history and merchants copy the state, change the copy and emit it,
 * and turn a failure into a code in that state; the search lets its failure through to the caller.
 * m_generation ties history reads together: each first-page read raises it, and an answer that
 * comes back under an older number is not used. A written grant reads the first page again before
 * it reports its outcome.
 */
#include "admin_loyalty_cubit.h"

#include "admin_loyalty_grant_writes.h"

#include "core/bloc/owner.h"

#include <QSet>

namespace vorna {

namespace {

// The failure a form shows: the platform's code, or the transport's when the answer was lost.
QString grantCode(const std::optional<ApiException> &error, const QString &fallback)
{
    return error ? error->code() : fallback;
}

}  // namespace

AdminLoyaltyCubit::AdminLoyaltyCubit(AdminOpsRepository repository)
    : Cubit(AdminLoyaltyState{})
    , m_repository(std::move(repository))
{}

// Ids already present are gathered first, then each new row is checked and its id added, so
// repeats inside rows are dropped too: a, b followed by b, c, c gives a, b, c. A row without an id
// cannot be compared and is always added.
void AdminLoyaltyCubit::appendGrants(std::vector<AdminLoyaltyGrantRow> &into,
                                     std::vector<AdminLoyaltyGrantRow> rows)
{
    QSet<QString> shown;
    for (const AdminLoyaltyGrantRow &row : into) {
        if (row.id)
            shown.insert(*row.id);
    }
    for (AdminLoyaltyGrantRow &row : rows) {
        if (row.id && shown.contains(*row.id))
            continue;
        // Has to precede the move below, which may leave the row's id empty.
        if (row.id)
            shown.insert(*row.id);
        into.push_back(std::move(row));
    }
}

QCoro::Task<void> AdminLoyaltyCubit::loadGrants()
{
    const Owner owner = this->owner();
    // Outdates every history read still waiting: a next page asked for under 1 finds 2 here when
    // it lands.
    const quint64 generation = ++m_generation;
    AdminLoyaltyState loading = state();
    loading.grantsLoading = true;
    loading.grantsError.reset();
    emit(std::move(loading));
    const AdminOpsRepository ops = m_repository.ownedBy(owner);
    auto answer = co_await owner.attempt(asApiFailure(ops.loyaltyGrants(1)));
    if (generation != m_generation)
        co_return;
    // Copied again after the wait, not taken from the copy made before it, as the merchants or
    // loadingMore may have changed meanwhile.
    AdminLoyaltyState next = state();
    next.grantsLoading = false;
    if (!answer) {
        next.grantsError = answer.error().code();
        co_return emit(std::move(next));
    }
    AdminLoyaltyGrantsPageModel first = std::move(answer).value();
    // The old rows go only now that the new page is in hand. Clearing before the append matters,
    // or known ids would be skipped and keep their old figures.
    next.grants.clear();
    appendGrants(next.grants, std::move(first.items));
    next.page = first.page;
    next.hasMore = first.hasMore;
    emit(std::move(next));
}

void AdminLoyaltyCubit::loadMoreGrants()
{
    const AdminLoyaltyState &current = state();
    if (!current.hasMore || current.loadingMore || current.grantsLoading)
        return;
    AdminLoyaltyState next = current;
    next.loadingMore = true;
    // Read before next is moved from. The flag is emitted before the launch, so a second call
    // while this page is on its way returns at the guard.
    const qint64 page = next.page + 1;
    emit(std::move(next));
    launch(readNextPage(page, m_generation));
}

QCoro::Task<void> AdminLoyaltyCubit::readNextPage(qint64 page, quint64 generation)
{
    const Owner owner = this->owner();
    const AdminOpsRepository ops = m_repository.ownedBy(owner);
    auto answer = co_await owner.attempt(asApiFailure(ops.loyaltyGrants(int(page))));
    AdminLoyaltyState next = state();
    // Cleared whatever the answer, or no further page could be asked for. A failure leaves page
    // and hasMore alone and sets no error: after page 1, a failed page 2 is simply asked for again
    // by the next call.
    next.loadingMore = false;
    // A page of a history read again since it was asked for goes nowhere.
    if (answer && generation == m_generation) {
        AdminLoyaltyGrantsPageModel more = std::move(answer).value();
        appendGrants(next.grants, std::move(more.items));
        next.page = more.page;
        next.hasMore = more.hasMore;
    }
    emit(std::move(next));
}

// A failure sets only the error, so merchants read earlier stay usable in the bulk form.
QCoro::Task<void> AdminLoyaltyCubit::loadMerchants()
{
    const Owner owner = this->owner();
    AdminLoyaltyState asking = state();
    asking.merchantsError.reset();
    emit(std::move(asking));
    const AdminOpsRepository ops = m_repository.ownedBy(owner);
    auto answer = co_await owner.attempt(asApiFailure(ops.loyaltyMerchants()));
    AdminLoyaltyState next = state();
    if (answer)
        next.merchants = std::move(answer).value();
    else
        next.merchantsError = answer.error().code();
    emit(std::move(next));
}

QCoro::Task<std::vector<AdminLoyaltyCustomerRow>> AdminLoyaltyCubit::searchCustomers(QString query)
{
    if (query.trimmed().isEmpty())
        co_return std::vector<AdminLoyaltyCustomerRow>{};
    const Owner owner = this->owner();
    const AdminOpsRepository ops = m_repository.ownedBy(owner);
    AdminLoyaltyCustomersPageModel found =
        co_await owner.call(ops.loyaltyCustomers(1, kSearchLimit, std::move(query)));
    // Holds the limit even if the platform sends more: seven rows become the first five.
    if (found.items.size() > size_t(kSearchLimit))
        found.items.resize(kSearchLimit);
    co_return std::move(found.items);
}

QCoro::Task<AdminLoyaltyGrantOutcome>
AdminLoyaltyCubit::grantSingle(AdminOpsRepository::LoyaltyAdjust adjust)
{
    const Owner owner = this->owner();
    SingleGrantWrite write{.repository = m_repository, .adjust = std::move(adjust)};
    const WriteResult<bool> result = co_await m_single.run(owner, std::move(write));
    if (result.end == WriteEnd::busy)
        co_return AdminLoyaltyGrantOutcome{.busy = true};
    if (!result.written())
        co_return AdminLoyaltyGrantOutcome{.code = grantCode(result.error, result.code())};
    // loadGrants keeps its own failure in the state, so a grant that was written is still reported
    // as written when the history cannot be read again.
    co_await owner.call(loadGrants());
    co_return AdminLoyaltyGrantOutcome{.written = true};
}

QCoro::Task<AdminLoyaltyGrantOutcome>
AdminLoyaltyCubit::grantBulk(AdminOpsRepository::LoyaltyBulkAdjust adjust)
{
    const Owner owner = this->owner();
    BulkGrantWrite write{.repository = m_repository, .adjust = std::move(adjust)};
    // Runs on its own intent, so a single grant under way does not make this one busy. Its outcome
    // also carries the platform's bulk result.
    const WriteResult<AdminLoyaltyBulkResult> result = co_await m_bulk.run(owner, std::move(write));
    if (result.end == WriteEnd::busy)
        co_return AdminLoyaltyGrantOutcome{.busy = true};
    if (!result.written())
        co_return AdminLoyaltyGrantOutcome{.code = grantCode(result.error, result.code())};
    co_await owner.call(loadGrants());
    co_return AdminLoyaltyGrantOutcome{.written = true, .bulk = result.value};
}

}  // namespace vorna
