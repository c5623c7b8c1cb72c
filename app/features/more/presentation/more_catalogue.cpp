/*
 * Builds the grouped menu tiles and decides which of them a role gets to see. buildMoreGroups()
 * makes the full list, giving tiles their action, their role list and, for many, the path of the
 * page they open. visibleMoreGroups() puts that list in the layout's order and then filters it by
 * role, by shell tab and by route table. The navigation actions made here capture plain values and
 * look up their navigator from the widget handed over at the tap, which arrives through
 * runMoreTile(). Layout and survey both come from the cached platform configuration.
 */
#include "more_catalogue.h"

#include "features/accessibility/api/accessibility_routes.h"
#include "features/app_version/api/platform_config_repository.h"
#include "features/appearance/api/appearance_routes.h"
#include "features/feedback/api/feedback_routes.h"
#include "features/legal/api/legal_routes.h"
#include "features/setting/api/more_layout_order.h"
#include "features/tutorial/api/tutorial_routes.h"

#include "core/analytics/analytics_helper.h"
#include "core/bloc/owner.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/nav_tab_layout.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/url_launcher.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "l10n/l10n.h"

#include <QUrl>

namespace vorna {

namespace {

using Roles = std::optional<std::vector<UserType>>;
using Action = std::function<void(QWidget *)>;

// No list means no restriction. An empty list would mean the opposite: visibleMoreGroups() would
// find no role in it and hide the tile from everybody.
const Roles kEveryRole = std::nullopt;

Roles only(std::initializer_list<UserType> roles)
{
    return std::vector<UserType>(roles);
}

// The route and its extras are taken by value, so they live in the coroutine's frame for as long
// as the wait for the pushed page lasts. References into the tile's closure could dangle if the
// tile list were rebuilt meanwhile. context is used before the first suspension and not after it.
template <typename Extra, typename Result, typename... Given>
QCoro::Task<void> pushOn(QWidget *context, Route<Extra, Result> route, Given... extra)
{
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        co_return;
    // The owner is the navigator and not context, because the wait can last as long as the pushed
    // page, and the widget that held the tile may be gone before that.
    const Owner owner(navigator);
    co_await owner.call(navigator->push(route, extra...));
}

// The types of the extras are deduced from the call and copied into the closure. That is why tiles
// pass typed empties such as std::optional<QString>(): a bare std::nullopt would be stored as
// std::nullopt_t. The closure can run many times, and every tap pushes with the same copies.
template <typename Extra, typename Result, typename... Given>
Action opens(Route<Extra, Result> route, Given... extra)
{
    return [route, extra...](QWidget *context) { launch(pushOn(context, route, extra...)); };
}

// Goes to the shell's own route with the tab in the query instead of pushing a page on top: tab 2
// gives the route's path followed by "?initialTab=2". The navigator comes from rootOf(), unlike in
// pushOn(), and without one the tap does nothing.
Action toTab(int tab)
{
    return [tab](QWidget *context) {
        if (VornaNavigator *navigator = VornaNavigator::rootOf(context))
            navigator->go(kNavBottomRoute.path() + QStringLiteral("?initialTab=") +
                          QString::number(tab));
    };
}

// Calling an empty std::function throws std::bad_function_call. Replacing an unset account action
// with one that does nothing keeps the tile's action callable.
Action orNothing(const Action &action)
{
    return action ? action : Action([](QWidget *) {});
}

// Reads the cached survey again at the tap instead of keeping the one the tile was built with. The
// address in force now is the one opened, and a configuration that no longer holds a usable survey
// opens nothing.
QCoro::Task<void> openSurvey(QWidget *context)
{
    const std::optional<MoreSurvey> survey = cachedMoreSurvey();
    if (!survey)
        co_return;
    const Owner owner(context);
    co_await owner.call(UrlLauncher().open(context, survey->url, LinkScope::web()));
}

// The tour a home registers for its replay: the agent's, the dealer's, the administrator's
// or the customer's order page.
QString homeTourId(UserType role, bool agentMode)
{
    // Agent mode is asked before the role and overrides it: a business user in agent mode gets
    // "agenthome", not "bizhome".
    if (agentMode)
        return QStringLiteral("agenthome");
    if (role == UserType::business)
        return QStringLiteral("bizhome");
    if (role == UserType::admin)
        return QStringLiteral("admin");
    return QStringLiteral("home");
}

// The page a tile opens when it has no route of its own; its route otherwise.
std::optional<QString> pageOf(const MoreTileSpec &tile)
{
    // Both tiles open a page but carry no route in buildMoreGroups(). Without this mapping
    // visibleMoreGroups() would take them for tiles without a page and keep them even when the
    // route table lacks that page.
    if (tile.id == QLatin1String("invoices"))
        return kOrderReportRoute.path();
    if (tile.id == QLatin1String("tutorial"))
        return kTutorialRoute.path();
    return tile.route;
}

// moreQuickLinkTab() computes a position without looking at the shell's actual tabs, so the number
// can lie past their end; such a link counts as not offered. The range test has to stay to the
// left of the indexing, which relies on it.
bool tabOffered(int tab, UserType role, bool agentMode, const RouteTable &routes)
{
    const std::vector<NavTabSpec> &tabs = navTabsOf(navLayoutFor(role, agentMode));
    return tab >= 0 && tab < int(tabs.size()) && isTabOffered(tabs[std::size_t(tab)], routes);
}

}  // namespace

// The title may come back empty; buildMoreGroups() then falls back to a default label. The address
// is checked here, so both the tile's presence and openSurvey() rest on the same test.
std::optional<MoreSurvey> cachedMoreSurvey()
{
    const std::optional<PlatformShellConfigModel> config = PlatformConfigRepository::cached();
    if (!config || config->surveyUrl.trimmed().isEmpty())
        return std::nullopt;
    // StrictMode makes QUrl reject malformed text instead of repairing it. Text without a scheme
    // parses as a bare path, so it fails on the empty host.
    const QUrl url(config->surveyUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // The trimmed text is handed on, not the parsed QUrl, so the address stays as the
    // configuration spells it.
    return MoreSurvey{config->surveyUrl.trimmed(), config->surveyTitle};
}

MoreTileLayout cachedMoreLayout()
{
    const std::optional<PlatformShellConfigModel> config = PlatformConfigRepository::cached();
    return config ? config->moreTileLayout : MoreTileLayout{};
}

// Computes positions from the role. A customer outside agent mode gets home 0, history 1, profile
// 2 and support 3. A business user has stock at 2, which moves profile to 3 and support to 4. An
// admin outside agent mode gets dashboard 0, home 1, history 2, profile 3 and support 4. The
// numbers have to agree with the order of navTabsOf(), because toTab() passes them on as they are.
std::optional<int> moreQuickLinkTab(const QString &tileId, UserType role, bool agentMode)
{
    // The dashboard stands first in an admin's shell and pushes home and history one place to the
    // right.
    const int offset = role == UserType::admin ? 1 : 0;
    const bool stockTab = role == UserType::business || agentMode;
    const int profile = offset + (stockTab ? 3 : 2);
    // Returned whatever the role, although tab 0 is home for anyone but an admin. The tile's role
    // list is what keeps the dashboard link from the others.
    if (tileId == QLatin1String("quick_dashboard"))
        return 0;
    if (tileId == QLatin1String("quick_home"))
        return offset;
    if (tileId == QLatin1String("quick_history"))
        return offset + 1;
    // No offset is added, since buildMoreGroups() gives this link to business and member, for whom
    // the offset is 0.
    if (tileId == QLatin1String("quick_stock"))
        return 2;
    if (tileId == QLatin1String("quick_profile"))
        return profile;
    if (tileId == QLatin1String("quick_support"))
        return profile + 1;
    return std::nullopt;
}

// Role lists are attached here but not applied; role and agentMode change labels, icons and
// targets. Tile ids are matched literally by moreQuickLinkTab() and pageOf() and sent by
// runMoreTile() as the event's value, so renaming one here affects those places too.
std::vector<MoreGroupSpec> buildMoreGroups(const QWidget *c, const MoreTileActions &actions,
                                           bool agentMode, UserType role,
                                           const std::optional<MoreSurvey> &survey)
{
    using namespace l10n;
    const bool business = role == UserType::business;
    const bool admin = role == UserType::admin;
    const auto icon = [](const char *name) { return VornaIcon{QString::fromLatin1(name), true}; };
    const auto filled = [](const char *name) { return VornaIcon{QString::fromLatin1(name)}; };
    // The optional is dereferenced unchecked, so this takes just the ids moreQuickLinkTab() knows;
    // a new quick link needs its case there first. The captures by reference are read at once, and
    // toTab() keeps the finished number.
    const auto tab = [&](const char *id) {
        return toTab(*moreQuickLinkTab(QString::fromLatin1(id), role, agentMode));
    };
    const auto tile = [](const char *id, VornaIcon look, QString label, Action action,
                         std::optional<QString> route, Roles roles) {
        return MoreTileSpec{QString::fromLatin1(id), std::move(look), std::move(label),
                            std::move(action), std::move(route), std::move(roles)};
    };
    // One route supplies both the action and the path, so the page a tile opens is the page
    // visibleMoreGroups() looks up. Tiles that hand over an extra, select a tab or run an account
    // action use tile() and state the path themselves or leave it empty.
    const auto routed = [&](const char *id, VornaIcon look, QString label, const auto &route,
                            Roles roles) {
        return tile(id, std::move(look), std::move(label), opens(route), route.path(),
                    std::move(roles));
    };
    const Roles customerSide = only({UserType::customer, UserType::member, UserType::admin});

    // The label asks for agent mode first, then for the role, while the icon below looks at the
    // role alone. A member in agent mode therefore gets the agent label over the plain home icon.
    QString homeLabel = bizClaimOrderLbl(c);
    if (agentMode)
        homeLabel = agentHomeTab(c);
    else if (business)
        homeLabel = businessLabel(c);
    else if (admin)
        homeLabel = adminPage(c);
    const VornaIcon homeIcon =
        business ? icon("store") : (admin ? icon("admin_panel_settings") : icon("home"));
    const QString historyLabel =
        agentMode ? tabJobs(c) : (business ? tabDispatch(c) : l10n::history(c));
    const VornaIcon historyIcon =
        agentMode || business ? icon("local_shipping") : icon("assignment");

    std::vector<MoreGroupSpec> groups;
    // Routes stay empty in this group because visibleMoreGroups() judges quick links by their tab.
    // The role lists still matter: moreQuickLinkTab() yields a support tab for any role, yet the
    // link is meant for admins.
    groups.push_back(
        {QStringLiteral("quick_links"),
         settingsGroupQuickLinks(c),
         {tile("quick_dashboard", icon("dashboard"), dashTitle(c), tab("quick_dashboard"), {},
               only({UserType::admin})),
          tile("quick_home", homeIcon, homeLabel, tab("quick_home"), {}, kEveryRole),
          tile("quick_history", historyIcon, historyLabel, tab("quick_history"), {}, kEveryRole),
          tile("quick_stock", icon("inventory_2"), itemStockLbl(c), tab("quick_stock"), {},
               only({UserType::business, UserType::member})),
          tile("quick_profile", filled("person_outline"), l10n::profile(c), tab("quick_profile"),
               {}, kEveryRole),
          tile("quick_support", icon("support_agent"), l10n::support(c), tab("quick_support"),
               {}, only({UserType::admin}))}});
    // The first two tiles open the same page in different modes. The invoices tile has no path of
    // its own here; pageOf() supplies it for the route check.
    groups.push_back(
        {QStringLiteral("account"),
         settingsGroupAccount(c),
         {tile("all_activity", icon("receipt_long"), allActivityTile(c),
               opens(kOrderReportRoute, OrderReportMode::activity), kOrderReportRoute.path(),
               customerSide),
          tile("invoices", icon("description"), invoiceAndReceiptsTile(c),
               opens(kOrderReportRoute, OrderReportMode::invoices), {}, customerSide),
          routed("reminder", icon("alarm"), l10n::reminder(c), kReminderRoute, customerSide),
          routed("todos", filled("checklist_rtl"), todosTitle(c), kTodosRoute,
                 only({UserType::business, UserType::member, UserType::customer})),
          routed("saved_addresses", icon("location_on"), savedAddresses(c), kSavedAddressesRoute,
                 customerSide),
          routed("my_credit", icon("credit_score"), myCreditAccount(c), kMyCreditListRoute,
                 customerSide),
          routed("stock_ledger", icon("inventory_2"), stockLedgerTitle(c), kMyStockRoute,
                 only({UserType::member}))}});
    // Shared by the whole business group and by the analytics tile further down, so changing it
    // moves that tile as well.
    const Roles dealer = only({UserType::business});
    groups.push_back(
        {QStringLiteral("business"),
         businessLabel(c),
         {tile("customers", filled("people_outline"), customersTitle(c),
               opens(kCustomersRoute, std::optional<QString>()), kCustomersRoute.path(), dealer),
          routed("company_details", filled("business"), businessDetails(c), kCompanyDetailsRoute,
                 dealer),
          routed("staff", icon("badge"), l10n::staff(c), kStaffRoute, dealer),
          routed("tv_display", filled("tv"), tvDisplayTitle(c), kTvDisplayRoute, dealer),
          routed("day_end", icon("event_note"), dayEndTitle(c), kDayEndRoute, dealer),
          routed("noc_list", icon("assignment"), nocListTitle(c), kNocListRoute, dealer),
          routed("vorna_invoices", icon("receipt_long"), vornaInvoicesTitle(c),
                 kVornaInvoicesRoute, dealer)}});
    // With a single tile meant for members, this group comes out empty for other roles and
    // visibleMoreGroups() drops it, title included.
    groups.push_back({QStringLiteral("employer"),
                      settingsGroupEmployer(c),
                      {routed("employer_info", icon("store"), employerInfo(c), kEmployerInfoRoute,
                              only({UserType::member}))}});
    groups.push_back(
        {QStringLiteral("grow"),
         settingsGroupGrow(c),
         {routed("watch_ads", icon("smart_display"), watchAds(c), kWatchAdsRoute, kEveryRole),
          tile("loyalty", filled("star_outline"), loyaltyTitle(c),
               opens(kLoyaltyRoute, std::optional<QString>()), kLoyaltyRoute.path(), kEveryRole),
          routed("analytics", icon("dashboard"), l10n::analytics(c), kDealerAnalyticsRoute,
                 dealer),
          routed("noc_price", icon("speed"), nocPriceByLocationTitle(c),
                 kNocPriceByLocationRoute, kEveryRole)}});
    groups.push_back(
        {QStringLiteral("preferences"),
         settingsGroupPreferences(c),
         {tile("language", icon("language"), l10n::language(c),
               opens(kLanguageRoute, std::optional<bool>(true)), kLanguageRoute.path(),
               kEveryRole),
          routed("appearance", icon("palette"), l10n::appearance(c), kAppearanceRoute,
                 kEveryRole),
          routed("accessibility", icon("accessibility_new"), l10n::accessibility(c),
                 kAccessibilityRoute, kEveryRole)}});
    groups.push_back(
        {QStringLiteral("games"),
         settingsGroupGames(c),
         {routed("tictactoe", icon("grid_3x3"), gameTicTacToe(c), kTicTacToeRoute, kEveryRole),
          routed("puzzle", icon("extension"), cylinderPuzzle(c), kCylinderPuzzleRoute,
                 kEveryRole)}});
    // One tile id with two faces: a business user gets the claims page, other roles the insurance
    // page. Since the id is the same, layout order and analytics need no distinction. Members and
    // admins are in neither role list, so for them the group disappears.
    groups.push_back(
        {QStringLiteral("insurance"),
         insuranceGroup(c),
         {business ? routed("insurance", icon("fact_check"), bizClaimsTitle(c),
                            kBusinessClaimsRoute, only({UserType::customer, UserType::business}))
                   : tile("insurance", icon("verified_user"), insuranceTitle(c),
                          opens(kInsuranceRoute, std::optional<QString>()),
                          kInsuranceRoute.path(), only({UserType::customer, UserType::business}))}});
    groups.push_back(
        {QStringLiteral("notifications"),
         settingsGroupNotifications(c),
         {routed("app_permission", filled("security"), appPermission(c), kPermissionRoute,
                 kEveryRole),
          routed("notification_prefs", icon("notifications"), manageNotifications(c),
                 kNotificationPrefsRoute, kEveryRole),
          routed("notifications", filled("notifications"), notificationsTile(c),
                 kNotificationRoute, kEveryRole)}});
    groups.push_back(
        {QStringLiteral("security"),
         settingsGroupSecurity(c),
         {routed("app_lock", filled("lock_outline"), appLock(c), kAppLockRoute, kEveryRole),
          routed("devices", icon("devices_other"), l10n::devices(c), kDevicesRoute,
                 kEveryRole)}});
    groups.push_back(
        {QStringLiteral("tools"),
         settingsGroupTools(c),
         {routed("calculator", icon("grid_view"), l10n::calculator(c), kCalculatorRoute,
                 kEveryRole),
          routed("ai_integrations", icon("auto_awesome"), aiIntegrationsTitle(c),
                 kAiIntegrationsRoute, kEveryRole)}});
    // Agent mode selects the member's tutorial whatever the role is, so a business user in agent
    // mode is shown that one and not the merchant's.
    const std::optional<UserType> tutorialRole =
        agentMode ? std::optional(UserType::member) : std::optional(role);
    // Worked out now and copied into the replay tile's closure. The tour is therefore the one for
    // the role and mode the tiles were built with, and the list has to be rebuilt when either
    // changes.
    const QString tourId = homeTourId(role, agentMode);
    groups.push_back(
        {QStringLiteral("help"),
         settingsGroupHelpSupport(c),
         {routed("faq", filled("info_outline"), faqTitle(c), kFaqRoute, kEveryRole),
          tile("tutorial", icon("menu_book"), tutorialTitle(c), opens(kTutorialRoute, tutorialRole),
               {}, kEveryRole),
          tile("replay_tour", filled("history"), replayGuidedTourTile(c),
               [tourId](QWidget *) { replayMoreTour(tourId); }, {}, kEveryRole),
          business ? routed("support", filled("support"), l10n::support(c),
                            kBusinessSupportRoute, kEveryRole)
                   : routed("support", filled("support"), l10n::support(c), kSupportRoute,
                            kEveryRole)}});
    // Built apart from the other groups because the optional survey has its place in the middle,
    // after feedback and before the store rating.
    std::vector<MoreTileSpec> about{
        routed("safety", filled("safety_check"), onboardingTitle4(c), kSafetyRoute, kEveryRole),
        routed("about", icon("info"), aboutUs(c), kAboutRoute, kEveryRole),
        routed("whats_new", icon("auto_awesome"), whatsNewTile(c), kWhatsNewRoute, kEveryRole),
        routed("legal", icon("gavel"), legalMenuTitle(c), kLegalRoute, kEveryRole),
        tile("switch_role", icon("people_alt"), switchRoleTile(c), orNothing(actions.switchRole),
             {}, kEveryRole),
        routed("feedback", filled("bug_report"), feedback1(c), kFeedbackRoute, kEveryRole),
    };
    // The parameter decides whether the tile exists and what it is called. The address is not
    // captured: openSurvey() fetches it from the cache at the tap.
    if (survey) {
        about.push_back(tile("survey", icon("poll"),
                             survey->title.isEmpty() ? surveyTileDefault(c) : survey->title,
                             [](QWidget *context) { launch(openSurvey(context)); }, {},
                             kEveryRole));
    }
    about.push_back(tile("rate_store", filled("star_outline"), rateStoreTile(c),
                         orNothing(actions.rateStore), {}, kEveryRole));
    about.push_back(tile("share_app", icon("ios_share"), shareAppTile(c),
                         orNothing(actions.shareApp), {}, kEveryRole));
    groups.push_back({QStringLiteral("about"), settingsGroupAbout(c), std::move(about)});
    // The deactivation title tells members from the rest, which is enough because its role list
    // admits just business and member.
    groups.push_back(
        {QStringLiteral("actions"),
         settingsGroupActions(c),
         {routed("deactivate", icon("pause_circle_outline"),
                 role == UserType::member ? deactivateAgentTitle(c) : deactivateMerchantTitle(c),
                 kDeactivateAccountRoute, only({UserType::business, UserType::member})),
          tile("delete_account", icon("delete"), deleteAccount(c),
               orNothing(actions.deleteAccount), {}, kEveryRole),
          routed("admin", filled("dashboard"), adminPage(c), kAdminRoute, only({UserType::admin})),
          routed("admin_legal", icon("fact_check"), adminLegalAcceptancesTitle(c),
                 kAdminLegalAcceptancesRoute, only({UserType::admin})),
          tile("logout", icon("output"), l10n::logout(c), orNothing(actions.logout), {},
               kEveryRole)}});
    return groups;
}

// The layout is applied to the full catalogue first and the filter runs afterwards, so hidden
// tiles leave no gap and the order of the remaining ones is kept. A layout that is given but empty
// is used as it is; the cached one steps in when none is given.
std::vector<MoreGroupSpec> visibleMoreGroups(const QWidget *context,
                                             const MoreTileActions &actions, bool agentMode,
                                             UserType role, const RouteTable &routes,
                                             std::optional<MoreTileLayout> layout)
{
    const std::vector<MoreGroupSpec> ordered =
        applyMoreLayout(buildMoreGroups(context, actions, agentMode, role, cachedMoreSurvey()),
                        layout ? *layout : cachedMoreLayout());
    std::vector<MoreGroupSpec> visible;
    for (const MoreGroupSpec &group : ordered) {
        MoreGroupSpec kept{group.id, group.title, {}};
        for (const MoreTileSpec &tile : group.tiles) {
            // This looks at the role alone. Agent mode does not widen or narrow a role list; it
            // acts through the tab numbers and labels.
            const bool seen = !tile.visibleTo || std::ranges::find(*tile.visibleTo, role) !=
                                                     tile.visibleTo->end();
            const std::optional<QString> page = pageOf(tile);
            const std::optional<int> tab = moreQuickLinkTab(tile.id, role, agentMode);
            // A quick link is judged by whether the shell offers its tab, another tile by whether
            // its page is registered. A tile with neither, such as logout, passes. For a customer,
            // "quick_history" means tab 1 and is kept if that tab is offered.
            const bool offered = tab ? tabOffered(*tab, role, agentMode, routes)
                                     : !page || routes.contains(*page);
            if (seen && offered)
                kept.tiles.push_back(tile);
        }
        if (!kept.tiles.empty())
            visible.push_back(std::move(kept));
    }
    return visible;
}

QString moreRoleLabel(const QWidget *context, UserType role)
{
    // There is no default case, so a compiler can warn when a new UserType is not handled.
    // Customer leaves the switch and takes the final return, as would a value outside the
    // enumeration.
    switch (role) {
    case UserType::admin:
        return l10n::adminPage(context);
    case UserType::business:
        return l10n::newConversationMerchant(context);
    case UserType::member:
        return l10n::roleDelivery(context);
    case UserType::customer:
        break;
    }
    return l10n::newConversationCustomer(context);
}

// No list and an empty list differ: the first reads as everyone, the second gives an empty string.
// Business and member together give "Merchant, Delivery agent", in the order of the list.
QString moreRolesLabel(const QWidget *context, const std::optional<std::vector<UserType>> &roles)
{
    if (!roles)
        return l10n::adminMoreLayoutEveryone(context);
    QStringList labels;
    for (const UserType role : *roles)
        labels << moreRoleLabel(context, role);
    return labels.join(QStringLiteral(", "));
}

void replayMoreTour(const QString &tourId)
{
    // The seen mark is cleared before the tab is shown, so a home that checks it on appearing
    // already finds the tour unseen.
    GetSetStorage().clearCoachTourSeen(tourId);
    NavBottom::showTab(0);
    // The id is captured by value because the timer fires after this call has returned, when the
    // caller's string may be gone.
    Clock::current().startTimer(kMoreTourReplayDelay, [tourId] { replayTourFromSlot(tourId); });
}

void runMoreTile(const MoreTileSpec &tile, QWidget *context)
{
    // Launched and not awaited, so the tap does not wait for the event. The id is read before the
    // action runs, and tile is not touched after the action.
    launch(AnalyticsHelper::logEvent(QStringLiteral("more_tile"), {{QStringLiteral("tile"), tile.id}}));
    if (tile.action)
        tile.action(context);
}

}  // namespace vorna
