#pragma once

#include "features/history/data/repository/activity_repository.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/paged_list_cubit.h"

#include <QString>

#include <optional>

namespace vorna {

// The payment state the report's orders are read for: "paid", "unpaid", or none for all.
using ReportPaymentFilter = std::optional<QString>;

// The user's own orders for the report, fifty a page, the next page read as the list is
// scrolled; the latest first-page read wins (a filter tap, a pull, a reconnection).
class ReportOrdersCubit final
    : public PagedListCubit<OrderV2Model, OrderV2Repository, ReportPaymentFilter>
{
public:
    static constexpr int kPageSize = 50;

    explicit ReportOrdersCubit(ReportPaymentFilter filter = std::nullopt,
                               OrderV2Repository repository = {});
};

// The account's activity events, fifty a page, paged as the orders are.
class ActivityEventsCubit final : public PagedListCubit<ActivityEventModel, ActivityRepository>
{
public:
    explicit ActivityEventsCubit(ActivityRepository repository = {});
};

}  // namespace vorna
