#pragma once

// The root widget's part in the More tab, built the way it builds it: the identity holder
// (also as the active role and the shells' identity), the session with the deletion holder,
// the More catalogue's hook, the More routes, and a plain page under every other path a
// tile opens, so that a tap shows where it went.

#include "../settings/app_root_stand_in.h"

#include "features/more/api/more_catalogue_hook.h"
#include "features/more/more_pages_routes.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/profile_holders.h"
#include "features/setting/api/setting_cubit.h"

#include "core/bloc/session_scope.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/shell_hooks.h"

namespace vorna::test {

// Every page a tile of the catalogue opens, but the More tab's own.
inline QStringList moreTargetPaths()
{
    return {"/OrderReportPage",     "/ReminderPage",          "/TodosPage",
            "/SavedAddressesPage",  "/MyCreditListPage",      "/MyStockPage",
            "/CustomersPage",       "/CompanyDetailsPage",    "/StaffPage",
            "/TvDisplayPage",       "/DayEndPage",            "/NocListPage",
            "/VornaInvoicesPage",   "/WatchAdsPage",          "/LoyaltyPage",
            "/DealerAnalyticsPage", "/NocPriceByLocationPage", "/TicTacToePage",
            "/CylinderPuzzlePage",  "/InsurancePage",         "/BusinessClaimsPage",
            "/PermissionPage",      "/NotificationPage",      "/AppLockPage",
            "/DevicesPage",         "/CalculatorPage",        "/AiIntegrationsPage",
            "/FaqPage",             "/TutorialPage",          "/SupportPage",
            "/BusinessSupportPage", "/SafetyPage",            "/AboutPage",
            "/LegalPage",           "/FeedbackPage",          "/AdminPage",
            "/AdminLegalAcceptancesPage", "/BusinessDetailsPage", "/YourAddressPage",
            "/CustomerOrderPage",   "/NavBottom",
            // The shells' tabs, which the quick links select.
            "/AdminDashboardPage", "/BusinessPage", "/BusinessOrdersPage", "/StockLedgerPage",
            "/ProfilePage", "/AdminSupportPage", "/MyOrdersPage", "/AgentHomePage",
            "/MyDeliveriesPage"};
}

inline ProfileState moreIdentity(UserType active, UserType display, QString dealer = {},
                                 bool admin = false)
{
    ProfileMinimal minimal;
    minimal.id = QStringLiteral("u1");
    minimal.userType = userTypeName(active);
    minimal.status = userTypeName(display);
    minimal.admin = admin;
    minimal.isLinkedTo = std::move(dealer);
    return {minimal};
}

class MoreRootStandIn final
{
public:
    // without: target paths left out of the route table (pages not built yet).
    explicit MoreRootStandIn(QStringList without = {})
        : profile(ProfileRepository(), nullptr, nullptr, nullptr)
        , identityHook(makeShellIdentity(&root.window))
        , moreHook(makeMoreCatalogueHook())
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&profile);
        scope.provide<ActiveRole>(&profile);
        scope.provide(identityHook.get());
        scope.provide(moreHook.get());
        scope.provide(&setting);
        scope.provide(&session);
        scope.provideSession(&session);
        session.onEnd([this] { profile.reset(); });
        addMoreRoutes(root.routes);
        for (const QString &path : moreTargetPaths()) {
            if (without.contains(path))
                continue;
            root.routes.add(path, [path, this](const RouteState &state, QWidget *parent) {
                extras[path] = state.extra;
                queries[path] = state.query.toString();
                auto *page = new QWidget(parent);
                page->setObjectName(path);
                return page;
            });
        }
    }

    ~MoreRootStandIn()
    {
        delete root.navigator;
        root.navigator = nullptr;
        AppRootStandIn::settle();
    }

    QStringList stack() const { return root.navigator->locations(); }
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(root.navigator->currentPage());
    }
    // The top page's path, without its query.
    QString topPath() const
    {
        return stack().isEmpty() ? QString() : stack().last().section(u'?', 0, 0);
    }

    ProfileCubit profile;
    SettingCubit setting;
    SessionScope session;
    std::map<QString, std::any> extras;
    std::map<QString, QString> queries;
    AppRootStandIn root;
    std::unique_ptr<ShellIdentitySource> identityHook;
    std::unique_ptr<ShellMoreCatalogue> moreHook;
};

}  // namespace vorna::test
