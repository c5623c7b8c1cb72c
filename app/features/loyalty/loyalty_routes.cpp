/*
 * Ties the loyalty routes to the pages they open; two of them share LoyaltyPage and differ in its
 * focus flag.
 */
#include "loyalty_routes.h"

#include "features/loyalty/presentation/loyalty_history_page.h"
#include "features/loyalty/presentation/loyalty_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addLoyaltyRoutes(RouteTable &routes)
{
    // A code in the route makes the page scroll to the referral card even though the flag is false
    // here.
    routes.add(kLoyaltyRoute, [](const std::optional<QString> &code, QWidget *parent) {
        return new LoyaltyPage(false, code, parent);
    });
    routes.add(kReferAndEarnRoute,
               [](QWidget *parent) { return new LoyaltyPage(true, std::nullopt, parent); });
    routes.add(kLoyaltyHistoryRoute,
               [](QWidget *parent) { return new LoyaltyHistoryPage(parent); });
}

void registerLoyaltyFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addLoyaltyRoutes);
}

}  // namespace vorna
