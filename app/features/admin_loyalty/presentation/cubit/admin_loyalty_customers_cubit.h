#pragma once

#include "features/admin_console/api/admin_ops_repository.h"

#include "core/bloc/paged_list_cubit.h"

namespace vorna {

// Customers with their loyalty points, 20 a page, for a search text as typed (the repository
// trims it). The summary is the total of customers that match, from the first page. The
// latest search wins: a page of an older one is dropped when it lands.
class AdminLoyaltyCustomersCubit final
    : public PagedListCubit<AdminLoyaltyCustomerRow, AdminOpsRepository, QString, qint64>
{
public:
    explicit AdminLoyaltyCustomersCubit(AdminOpsRepository repository = {});
};

}  // namespace vorna
