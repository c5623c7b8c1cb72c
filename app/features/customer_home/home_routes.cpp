#include "home_routes.h"

#include "core/feature/feature_registry.h"

#include "features/customer_home/presentation/views/customer_order_page.h"

#include "core/frame/coming_soon_page.h"
#include "core/navigation/home_refresh_hook.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"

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
    registry.provideAppWide<ShellCustomerHome>([](QWidget *) { return makeShellCustomerHome(); });
    registry.addRoutes(addHomeRoutes);
}

std::unique_ptr<ShellCustomerHome> makeShellCustomerHome()
{
    return std::make_unique<ShellCustomerHome>(
        ShellCustomerHome{.refresh = [] { runHomeRefreshHook(); }});
}

}  // namespace vorna
