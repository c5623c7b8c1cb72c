/*
 * Adapts each repository's page answer to the page shape its paged cubit takes, so that a
 * constructor only has to hand its base a repository, a reader and a page size.
 */
#include "order_report_lists.h"

namespace vorna {

namespace {

// The repository and filter come by value because a coroutine's frame keeps its own copies across
// co_await, where a reference could dangle.
QCoro::Task<ReportOrdersCubit::Page> readReportOrders(OrderV2Repository orders,
                                                      ReportPaymentFilter filter, int page,
                                                      int pageSize)
{
    const OrderV2Repository::ListMineQuery query{
        .paymentState = std::move(filter), .page = page, .limit = pageSize};
    OrderListPage answer = co_await orders.listMine(query);
    // The items are moved out, since the answer ends with this coroutine.
    co_return ReportOrdersCubit::Page{.items = std::move(answer.items),
                                      .hasMore = answer.hasMore,
                                      .page = int(answer.page)};
}

QCoro::Task<ActivityEventsCubit::Page> readActivity(ActivityRepository activity, int page,
                                                    int pageSize)
{
    ActivityListPage answer = co_await activity.listMine(page, pageSize);
    co_return ActivityEventsCubit::Page{
        .items = std::move(answer.events), .hasMore = answer.hasMore, .page = answer.page};
}

}  // namespace

ReportOrdersCubit::ReportOrdersCubit(ReportPaymentFilter filter, OrderV2Repository repository)
    : PagedListCubit(
          std::move(repository),
          [](const OrderV2Repository &orders, const ReportPaymentFilter &shown, int page,
             int pageSize) { return readReportOrders(orders, shown, page, pageSize); },
          kPageSize, std::move(filter))
{}

// The page size is the repository's own here, while the orders' is set by their cubit; both travel
// to the reader as a plain argument.
ActivityEventsCubit::ActivityEventsCubit(ActivityRepository repository)
    : PagedListCubit(
          std::move(repository),
          [](const ActivityRepository &activity, int page, int pageSize) {
              return readActivity(activity, page, pageSize);
          },
          ActivityRepository::kPageSize)
{}

}  // namespace vorna
