#include "dealer_credit_list_cubit.h"

namespace vorna {

namespace {

QCoro::Task<PageResult<CreditAccountModel, CreditListTotals>>
readCreditListPage(CreditRepository repository, QString dealerId, CreditListQuery query, int page,
                   int pageSize)
{
    CreditRepository::AccountQuery request{
        .q = query.q, .aging = query.aging, .page = page, .limit = pageSize};
    CreditAccountListPage answer = co_await repository.dealerAccounts(dealerId, request);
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
          std::move(repository),
          [dealerId](const CreditRepository &credit, const CreditListQuery &query, int page,
                     int pageSize) {
              return readCreditListPage(credit, dealerId, query, page, pageSize);
          },
          kDefaultPageSize)
    , m_dealerId(std::move(dealerId))
{}

void DealerCreditListCubit::loadFor(QString aging, QString q)
{
    load(CreditListQuery{.q = q.trimmed(), .aging = std::move(aging)});
}

}  // namespace vorna
