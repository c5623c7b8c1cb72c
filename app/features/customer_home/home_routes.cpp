#include "home_routes.h"

#include "core/feature/feature_registry.h"

#include "features/customer_home/presentation/views/customer_order_page.h"

#include "core/frame/coming_soon_page.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addHomeRoutes(RouteTable &routes)
{
    routes.add(CustomerOrderPage::route(),
               [](const RouteState &, QWidget *parent) { return new CustomerOrderPage(parent); });
    routes.add(ComingSoonPage::route(), [](const RouteState &state, QWidget *parent) {
        return withExtra<ComingSoonPage::Args>(state, parent,
                                               [parent](const ComingSoonPage::Args &args) {
                                                   return new ComingSoonPage(args, parent);
                                               });
    });
}

void registerHomeFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addHomeRoutes);
}

}  // namespace vorna
