/*
 * Turns groups of More tiles into flat navigation entries and opens the one that was chosen. A
 * tile whose id counterTabFor() knows becomes a tab entry, and the rest act through their own
 * action. counterQuickLinks() builds its tiles from the tab layout with ids that counterTabFor()
 * maps back to tab indexes, so the two id lists have to agree. An entry is a snapshot of the role,
 * active tab and location it was computed from, and has to be computed again when one of them
 * changes.
 */
#include "counter_nav_entries.h"

#include "nav_bottom.h"
#include "nav_tab_layout.h"
#include "route_table.h"
#include "vorna_navigator.h"

#include "core/bloc/owner.h"
#include "core/navigation/core_routes.h"
#include "l10n/l10n.h"

namespace vorna {

namespace {

// The quick-link tile of each tab key; the More tab has none.
QString quickTileOfTab(const QString &tabKey)
{
    static const std::pair<const char *, const char *> kQuickTiles[] = {
        {"dashboard_tab", "quick_dashboard"}, {"order_tab", "quick_home"},
        {"history_tab", "quick_history"},     {"stock_tab", "quick_stock"},
        {"profile_tab", "quick_profile"},     {"support_tab", "quick_support"},
    };
    for (const auto &[tab, tile] : kQuickTiles) {
        if (tabKey == QLatin1String(tab))
            return QString::fromLatin1(tile);
    }
    // An unknown key gives an empty string, which counterQuickLinks() takes as "no tile for this
    // tab".
    return {};
}

QCoro::Task<void> pushBusinessDetails(VornaNavigator *navigator)
{
    const Owner owner(navigator);
    co_await owner.call(navigator->push(kBusinessDetailsRoute));
}

// The route does not open the page, the action does; it lets counterNavGroups() mark the entry as
// selected and makes openCounterNavEntry() return to the shell first.
MoreTileSpec businessDetailsTile(const QWidget *textContext)
{
    return {QStringLiteral("business_details"),
            {QStringLiteral("business")},
            l10n::businessDetails(textContext),
            [](QWidget *context) {
                // The navigator is looked up at the tap, from the context passed then; without one
                // the tap does nothing.
                if (VornaNavigator *navigator = VornaNavigator::of(context))
                    launch(pushBusinessDetails(navigator));
            },
            kBusinessDetailsRoute.path()};
}

}  // namespace

// Outside agent mode a customer gets home 0, history 1, profile 2 and support 3. An
// administrator's dashboard shifts these to 1, 2, 3 and 4, while a dealer's stock tab at 2 shifts
// only profile and support, to 3 and 4.
std::optional<int> counterTabFor(const QString &tileId, UserType role, bool agentMode)
{
    const int a = role == UserType::admin ? 1 : 0;
    const int s = role == UserType::business || agentMode ? 1 : 0;
    if (tileId == QLatin1String("quick_dashboard"))
        return 0;
    if (tileId == QLatin1String("quick_home"))
        return a;
    if (tileId == QLatin1String("quick_history"))
        return a + 1;
    if (tileId == QLatin1String("quick_stock"))
        return 2;
    if (tileId == QLatin1String("quick_profile"))
        return a + s + 2;
    if (tileId == QLatin1String("quick_support"))
        return a + s + 3;
    return std::nullopt;
}

std::vector<CounterNavGroup> counterNavGroups(const std::vector<MoreGroupSpec> &groups,
                                              const CounterNavContext &context,
                                              const QWidget *textContext)
{
    const bool onShell = context.location == kNavBottomRoute.path();
    const bool customerSide = context.role != UserType::business && context.role != UserType::admin;
    std::vector<CounterNavGroup> result;
    for (const MoreGroupSpec &group : groups) {
        CounterNavGroup navGroup{group.id, group.title, {}};
        const auto add = [&](const MoreTileSpec &tile, bool gated) {
            CounterNavEntry entry{tile, group.title, false, gated,
                                  counterTabFor(tile.id, context.role, context.agentMode)};
            // A tab entry is selected only while the shell itself is the top page, so a page
            // pushed over it clears the mark although the tab stays active.
            entry.selected = entry.tabIndex ? onShell && entry.tabIndex == context.activeTab
                                            : tile.route && *tile.route == context.location;
            navGroup.entries.push_back(std::move(entry));
        };
        for (const MoreTileSpec &tile : group.tiles) {
            add(tile, false);
            if (tile.id == QLatin1String("reminder") && customerSide)
                add(businessDetailsTile(textContext), !context.agentMode);
        }
        result.push_back(std::move(navGroup));
    }
    return result;
}

MoreGroupSpec counterQuickLinks(UserType role, bool agentMode, const QWidget *textContext,
                                const RouteTable &routes)
{
    MoreGroupSpec group{QStringLiteral("quick"), l10n::settingsGroupQuickLinks(textContext), {}};
    for (const NavTabSpec &tab : navTabsOf(navLayoutFor(role, agentMode))) {
        const QString tile = quickTileOfTab(tab.key);
        // Tabs without a tile and tabs not offered with these routes are left out.
        if (tile.isEmpty() || !isTabOffered(tab, routes))
            continue;
        // No route and no action: such a tile opens only through the tab index that
        // counterTabFor() finds for its id.
        group.tiles.push_back({tile, tab.icon, tab.label(textContext), {}, std::nullopt});
    }
    return group;
}

QString counterRoleLabel(UserType role, bool agentMode, const QWidget *textContext)
{
    // Agent mode overrides the real role, so even a customer is labelled as a member here.
    switch (agentMode ? UserType::member : role) {
    case UserType::admin:
        return l10n::adminPage(textContext);
    case UserType::business:
        return l10n::newConversationMerchant(textContext);
    case UserType::member:
        return l10n::roleDelivery(textContext);
    case UserType::customer:
        break;
    }
    return l10n::newConversationCustomer(textContext);
}

void openCounterNavEntry(const CounterNavEntry &entry, QWidget *context)
{
    if (entry.tabIndex) {
        NavBottom::showTab(*entry.tabIndex);
        return;
    }
    // Popping comes before the action, so that a page the action pushes lands directly on the
    // shell. A tile without a route acts over the current page.
    if (entry.tile.route)
        NavBottom::popToShell();
    if (entry.tile.action)
        entry.tile.action(context);
}

}  // namespace vorna
