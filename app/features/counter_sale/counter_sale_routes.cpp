/*
 * Connects the sale routes to the pages they open. The registry is handed the function that fills
 * a route table, and that table holds builders, so a page is created only when its builder runs,
 * as a child of the given parent.
 */
#include "counter_sale_routes.h"

#include "core/feature/feature_registry.h"

#include "features/counter_sale/presentation/views/counter_sale_page.h"
#include "features/counter_sale/presentation/views/walk_in_scan_page.h"

#include "core/navigation/route_table.h"
#include "features/counter_sale/api/counter_sale_routes.h"

namespace vorna {

void addCounterSaleRoutes(RouteTable &routes)
{
    routes.add(kCounterSaleRoute, [](const std::optional<QString> &code, QWidget *parent) {
        return new CounterSalePage(code, parent);
    });
    routes.add(kWalkInScanRoute,
               [](const RouteState &, QWidget *parent) { return new WalkInScanPage(parent); });
}

void registerCounterSaleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addCounterSaleRoutes);
}

}  // namespace vorna
