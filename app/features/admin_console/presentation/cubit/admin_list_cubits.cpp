/*
 * Two list readers over the same repository type: a reload takes a reader made for that load,
 * gives it the optional merchant id and hands the running read to show(), which emits the states.
 */
#include "admin_list_cubits.h"

namespace vorna {

AdminAreaCubit::AdminAreaCubit(std::optional<QString> dealerId, AdminOpsRepository repository)
    : AdminReadCubit(std::move(repository))
    , m_dealerId(std::move(dealerId))
{}

QCoro::Task<void> AdminAreaCubit::reload(bool fresh)
{
    return show(reader(fresh).serviceAreas(m_dealerId));
}

AdminStockCubit::AdminStockCubit(std::optional<QString> dealerId, AdminOpsRepository repository)
    : AdminReadCubit(std::move(repository))
    , m_dealerId(std::move(dealerId))
{}

QCoro::Task<void> AdminStockCubit::reload(bool fresh)
{
    return show(reader(fresh).stock(m_dealerId));
}

}  // namespace vorna
