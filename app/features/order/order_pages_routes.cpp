/*
 * Binds four route names to page factories and hands that binding to the feature registry. The
 * list page needs no argument, while the other three are built from the order they are opened
 * with.
 */
#include "order_pages_routes.h"

#include "features/order/api/order_v2_model.h"
#include "features/order/presentation/views/invoice_page.h"
#include "features/order/presentation/views/my_orders_page.h"
#include "features/order/presentation/views/order_detail_page.h"
#include "features/order/presentation/views/tracking/live_tracking_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addOrderRoutes(RouteTable &routes)
{
    routes.add(kMyOrdersRoute,
               [](const RouteState &, QWidget *parent) { return new MyOrdersPage(parent); });
    // The lambda's first parameter sets what the route takes: an OrderV2Model here, the bare
    // RouteState for the list above.
    routes.add(kOrderDetailRoute, [](const OrderV2Model &order, QWidget *parent) {
        return new OrderDetailPage(order, parent);
    });
    routes.add(kInvoiceRoute, [](const OrderV2Model &order, QWidget *parent) {
        return new InvoicePage(order, parent);
    });
    routes.add(kLiveTrackingRoute, [](const OrderV2Model &order, QWidget *parent) {
        return new LiveTrackingPage(order, parent);
    });
}

void registerOrderPagesFeature(FeatureRegistry &registry)
{
    // Passes the function itself, to be run with a route table.
    registry.addRoutes(addOrderRoutes);
}

}  // namespace vorna
