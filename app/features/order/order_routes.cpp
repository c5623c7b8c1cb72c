#include "order_routes.h"

#include "features/order/presentation/views/my_orders_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addOrderRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/MyOrdersPage"),
               [](const RouteState &, QWidget *parent) { return new MyOrdersPage(parent); });
}

}  // namespace vorna
