#include "counter_sale_routes.h"

#include "core/feature/feature_registry.h"

#include "features/counter_sale/presentation/views/counter_sale_page.h"
#include "features/counter_sale/presentation/views/walk_in_scan_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addCounterSaleRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/CounterSalePage"), [](const RouteState &state, QWidget *parent) {
        const QString *code = std::any_cast<QString>(&state.extra);
        return new CounterSalePage(code ? std::optional<QString>(*code) : std::nullopt, parent);
    });
    routes.add(QStringLiteral("/WalkInScanPage"),
               [](const RouteState &, QWidget *parent) { return new WalkInScanPage(parent); });
}

void registerCounterSaleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addCounterSaleRoutes);
}

}  // namespace vorna
