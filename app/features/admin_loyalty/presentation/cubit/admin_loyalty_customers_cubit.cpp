#include "admin_loyalty_customers_cubit.h"

namespace vorna {

namespace {

// firstTotal: the total the first page gave, which further pages keep.
QCoro::Task<PageResult<AdminLoyaltyCustomerRow, qint64>>
readCustomersPage(AdminOpsRepository ops, QString search, int page, int pageSize,
                  std::optional<qint64> firstTotal)
{
    AdminLoyaltyCustomersPageModel answer =
        co_await ops.loyaltyCustomers(page, pageSize, std::move(search));
    co_return PageResult<AdminLoyaltyCustomerRow, qint64>{
        .items = std::move(answer.items),
        .hasMore = answer.hasMore,
        .page = int(answer.page),
        .summary = firstTotal.value_or(answer.total)};
}

}  // namespace

AdminLoyaltyCustomersCubit::AdminLoyaltyCustomersCubit(AdminOpsRepository repository)
    : PagedListCubit(
          std::move(repository),
          // Called when a page is asked for: a further page follows the list shown now.
          [this](const AdminOpsRepository &ops, const QString &search, int page, int pageSize) {
              const std::optional<qint64> firstTotal =
                  page > 1 ? std::optional(state().summary) : std::nullopt;
              return readCustomersPage(ops, search, page, pageSize, firstTotal);
          },
          kDefaultPageSize)
{}

}  // namespace vorna
