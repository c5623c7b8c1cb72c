/*
 * Hands the customer's home to the app: its two routes, and an app-wide object through which the
 * shell can ask the page to refresh without knowing its class.
 */
#include "home_routes.h"

#include "core/feature/feature_registry.h"

#include "features/customer_home/presentation/views/customer_order_page.h"

#include "core/frame/coming_soon_page.h"
#include "core/frame/frame_routes.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/home_refresh_hook.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"

namespace vorna {

void addHomeRoutes(RouteTable &routes)
{
    routes.add(kCustomerOrderRoute,
               [](const RouteState &, QWidget *parent) { return new CustomerOrderPage(parent); });
    routes.add(kComingSoonRoute, [](const ComingSoonPage::Args &args, QWidget *parent) {
        return new ComingSoonPage(args, parent);
    });
}

void registerHomeFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellCustomerHome>([](QWidget *) { return makeShellCustomerHome(); });
    registry.addRoutes(addHomeRoutes);
}

std::unique_ptr<ShellCustomerHome> makeShellCustomerHome()
{
    // The hook is looked up when refresh is called, not when this object is made, so a page that
    // registers later is still reached.
    return std::make_unique<ShellCustomerHome>(
        ShellCustomerHome{.refresh = [] { runHomeRefreshHook(); }});
}

}  // namespace vorna
