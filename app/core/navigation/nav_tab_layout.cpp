/*
 * Describes the shell's tabs for each layout and picks the layout for a user. The role and agent
 * mode choose a NavLayout, navTabsOf turns that into a list of specs, and isTabOffered checks a
 * spec's route against the route table. Specs carry a label function instead of text, so the lists
 * can be shared while each label is fetched for the widget that shows it.
 */
#include "nav_tab_layout.h"

#include "route_table.h"

#include "core/navigation/core_routes.h"
#include "l10n/l10n.h"

namespace vorna {

namespace {

// The flags that end a tab's entry: under the patch banner or not, then its library.
constexpr bool kTabInPatchBanner = true;
constexpr bool kTabOutOfPatchBanner = false;
constexpr NavTabPages kTabRolePages = NavTabPages::rolePages;
constexpr NavTabPages kTabAdminPages = NavTabPages::adminPages;

// Every layout ends on these two.
NavTabSpec profileTab()
{
    // The banner flag and page source are left to NavTabSpec's defaults: outside the banner, from
    // the app library.
    return {QStringLiteral("profile_tab"),
            &l10n::profile,
            {QStringLiteral("person_outline")},
            kProfileRoute.path()};
}

NavTabSpec settingsTab()
{
    return {QStringLiteral("settings_tab"),
            &l10n::settings,
            {QStringLiteral("more_horiz")},
            kSettingRoute.path()};
}

// Shared by the administrator and customer layouts; dealers and agents put a page of their own
// under the same key.
NavTabSpec historyTab()
{
    return {QStringLiteral("history_tab"),
            &l10n::history,
            {QStringLiteral("assignment"), true},
            kMyOrdersRoute.path()};
}

NavTabSpec stockTab()
{
    return {
        QStringLiteral("stock_tab"), &l10n::itemStockLbl,  {QStringLiteral("inventory_2"), true},
        kStockLedgerRoute.path(),    kTabOutOfPatchBanner, kTabRolePages};
}

}  // namespace

NavLayout navLayoutFor(UserType activeRole, bool agentMode)
{
    if (agentMode)
        return NavLayout::agent;
    if (activeRole == UserType::admin)
        return NavLayout::admin;
    if (activeRole == UserType::business)
        return NavLayout::dealer;
    return NavLayout::customer;
}

const std::vector<NavTabSpec> &navTabsOf(NavLayout layout)
{
    // All four lists are built on the first call, whichever layout is asked for, and stay
    // unchanged until the process ends, so callers may keep the reference.
    static const std::vector<NavTabSpec> admin{
        {QStringLiteral("dashboard_tab"),
         &l10n::dashTitle,
         {QStringLiteral("dashboard"), true},
         kAdminDashboardRoute.path(),
         kTabInPatchBanner,
         kTabAdminPages},
        {QStringLiteral("order_tab"),
         &l10n::adminPage,
         {QStringLiteral("admin_panel_settings"), true},
         kAdminRoute.path(),
         kTabInPatchBanner,
         kTabAdminPages},
        historyTab(),
        profileTab(),
        {QStringLiteral("support_tab"),
         &l10n::support,
         {QStringLiteral("support_agent"), true},
         kAdminSupportRoute.path(),
         kTabOutOfPatchBanner,
         kTabAdminPages},
        settingsTab(),
    };
    static const std::vector<NavTabSpec> dealer{
        {QStringLiteral("order_tab"),
         &l10n::businessLabel,
         {QStringLiteral("store"), true},
         kBusinessRoute.path(),
         kTabInPatchBanner,
         kTabRolePages},
        {QStringLiteral("history_tab"),
         &l10n::tabDispatch,
         {QStringLiteral("local_shipping"), true},
         kBusinessOrdersRoute.path(),
         kTabOutOfPatchBanner,
         kTabRolePages},
        stockTab(),
        profileTab(),
        settingsTab(),
    };
    // The order has to stay that of the agent list in nav_tab.cpp: index 2 is stock here, and
    // logicalTabAt(2, true) answers stock.
    static const std::vector<NavTabSpec> agent{
        {QStringLiteral("order_tab"),
         &l10n::agentHomeTab,
         {QStringLiteral("home"), true},
         kAgentHomeRoute.path(),
         kTabInPatchBanner,
         kTabRolePages},
        {QStringLiteral("history_tab"),
         &l10n::tabJobs,
         {QStringLiteral("local_shipping"), true},
         kMyDeliveriesRoute.path(),
         kTabOutOfPatchBanner,
         kTabRolePages},
        stockTab(),
        profileTab(),
        settingsTab(),
    };
    // In step with the customer list in nav_tab.cpp, where index 2 is profile and 3 is settings.
    // The first entry names no page source, so it comes from the app library.
    static const std::vector<NavTabSpec> customer{
        {QStringLiteral("order_tab"),
         &l10n::bizClaimOrderLbl,
         {QStringLiteral("home"), true},
         kCustomerOrderRoute.path(),
         kTabInPatchBanner},
        historyTab(),
        profileTab(),
        settingsTab(),
    };
    switch (layout) {
    case NavLayout::admin:
        return admin;
    case NavLayout::dealer:
        return dealer;
    case NavLayout::agent:
        return agent;
    case NavLayout::customer:
        break;
    }
    // Also covers a value outside the enumerators, so a valid list is returned on every path.
    return customer;
}

bool isTabOffered(const NavTabSpec &tab, const RouteTable &routes)
{
    // Only a route with a builder counts; a path known only as a redirect is not offered.
    return routes.contains(tab.route);
}

}  // namespace vorna
