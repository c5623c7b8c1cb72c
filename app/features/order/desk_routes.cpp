/*
 * Registers a single route whose factory ignores the route state and builds the desk page under
 * the given parent.
 */
#include "desk_routes.h"

#include "features/order/presentation/views/desk/business_orders_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addDeskRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/BusinessOrdersPage"),
               [](const RouteState &, QWidget *parent) { return new BusinessOrdersPage(parent); });
}

}  // namespace vorna
