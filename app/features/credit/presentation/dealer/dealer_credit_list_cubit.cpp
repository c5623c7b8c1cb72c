/*
 * Reads a dealer's accounts page by page and opens new ones. For a page the base runs the function
 * given in the constructor, which gathers the ids now shown and hands them to a coroutine that
 * reads the page and drops repeats. Opening an account goes through one write intent and then
 * refreshes the same list.
 */
#include "dealer_credit_list_cubit.h"

#include "features/credit/api/open_credit_account_write.h"

#include "core/bloc/owner.h"

#include <QSet>

namespace vorna {

namespace {

// The parameters are taken by value because a coroutine keeps its own copies; references could
// dangle once it is suspended at the read.
QCoro::Task<PageResult<CreditAccountModel, CreditListTotals>>
readCreditListPage(CreditRepository repository, QString dealerId, CreditListQuery query, int page,
                   int pageSize, QSet<QString> shownIds)
{
    CreditRepository::AccountQuery request{
        .q = query.q, .aging = query.aging, .page = page, .limit = pageSize};
    CreditAccountListPage answer = co_await repository.dealerAccounts(dealerId, request);
    // With a and b shown, an answer of b and c leaves c. An account without an id cannot be
    // matched, so it stays.
    std::erase_if(answer.items, [&shownIds](const CreditAccountModel &account) {
        return !account.id.isEmpty() && shownIds.contains(account.id);
    });
    co_return PageResult<CreditAccountModel, CreditListTotals>{
        .items = std::move(answer.items),
        .hasMore = answer.hasMore,
        .page = int(answer.page),
        .summary = {.outstandingFiltered = answer.outstandingFiltered,
                    .over60Total = answer.over60Total,
                    .lentOutTotal = answer.lentOutTotal,
                    .depositHeldTotal = answer.depositHeldTotal}};
}

}  // namespace

DealerCreditListCubit::DealerCreditListCubit(QString dealerId, CreditRepository repository)
    : PagedListCubit(
          repository,
          // Called when a page is asked for: a further page follows the accounts shown now,
          // which the pages before it read for the same query.
          [this, dealerId](const CreditRepository &credit, const CreditListQuery &query, int page,
                           int pageSize) {
              // For page 1 the set stays empty; otherwise a reload would drop the very accounts it
              // reads again.
              QSet<QString> shownIds;
              if (page > 1)
                  for (const CreditAccountModel &account : state().items)
                      shownIds.insert(account.id);
              return readCreditListPage(credit, dealerId, query, page, pageSize,
                                        std::move(shownIds));
          },
          kDefaultPageSize)
    , m_dealerId(std::move(dealerId))
    , m_credit(std::move(repository))
{}

void DealerCreditListCubit::loadFor(QString aging, QString q)
{
    load(CreditListQuery{.q = q.trimmed(), .aging = std::move(aging)});
}

QCoro::Task<CreditWriteOutcome>
DealerCreditListCubit::openAccount(CreditRepository::NewAccount account)
{
    // Taken before the first co_await, while the cubit surely exists; the write and the refresh
    // both go through it.
    const Owner owner = this->owner();
    OpenCreditAccountWrite write{
        .repository = m_credit, .dealerId = m_dealerId, .account = std::move(account)};
    const WriteResult<CreditAccountModel> result = co_await m_opening.run(owner, std::move(write));
    if (result.end == WriteEnd::busy)
        co_return CreditWriteOutcome{.busy = true};
    if (!result.written())
        co_return CreditWriteOutcome{.code = result.code()};
    // Awaited, so the caller hears of the success after the list was read again.
    co_await owner.call(refresh());
    co_return CreditWriteOutcome{.sent = true};
}

}  // namespace vorna
