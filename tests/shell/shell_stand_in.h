#pragma once

// The root widget's part that the shells need, over the real holders: the identity, the
// address book, the shells' hooks as the features register them and the pages of the tabs
// (plain pages named by their route), on the stand-in root of the settings pages.
#include "../settings/app_root_stand_in.h"

#include "features/more/api/more_catalogue_hook.h"
#include "features/auth/auth_routes.h"
#include "features/customer_home/home_routes.h"
#include "features/notification/notification_holders.h"
#include "features/order/api/order_list_cubit.h"
#include "features/order/order_routes.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/profile_holders.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/setting_holders.h"
#include "root_joins.h"
#include "scripted_library.h"

#include "core/navigation/nav_bottom.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/shell_hooks.h"
#include "core/notifications/noticount_cubit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {

// The role the holder works in: active role, the role the memberships give, admin flag.
inline ProfileState identityOf(UserType active, UserType display, bool admin = false)
{
    ProfileMinimal minimal;
    minimal.id = QStringLiteral("u1");
    minimal.userType = userTypeName(active);
    minimal.status = userTypeName(display);
    minimal.admin = admin;
    return {minimal};
}

class ShellStandIn final
{
public:
    explicit ShellStandIn(ConnectivityCheck *connectivity, QStringList routes = allTabRoutes())
        : profile(ProfileRepository(), connectivity, nullptr, nullptr)
        , saved(SavedAddressesRepository(), nullptr)
        , identityHook(makeShellIdentity(&root.window))
        , sessionHook(makeShellSession())
        , pushSoundHook(makeShellPushSound())
        , addressesHook(makeShellSavedAddresses(&root.window))
        , ordersHook(makeShellOrders(&root.window))
        , notificationsHook(makeShellNotifications(&root.window))
        , customerHomeHook(makeShellCustomerHome())
        , deepLinksHook(makeShellDeepLinks())
        , moreHook(makeMoreCatalogueHook())
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&profile);
        scope.provide(&saved);
        scope.provide(&address);
        scope.provide(&counts);
        scope.provide(&orders);
        provideHooks();
        routes << QStringLiteral("/SavedAddressesPage");
        for (const QString &route : routes) {
            root.routes.add(route, [route](const RouteState &, QWidget *parent) {
                auto *page = new QWidget(parent);
                page->setObjectName(route);
                return page;
            });
        }
        addNavBottomRoutes(root.routes);
        appNavigator().attach(root.navigator);
        root.window.show();
        // Keyboard focus lands only in the active window.
        root.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&root.window));
    }
    ~ShellStandIn()
    {
        // The shell goes, then clears the active tab after the next frame.
        root.navigator->go(QStringLiteral("/SavedAddressesPage"));
        AppRootStandIn::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppRootStandIn::settle();
    }

    // The hooks the features register, in place of those the scope had.
    void provideHooks()
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(identityHook.get());
        scope.provide(sessionHook.get());
        scope.provide(pushSoundHook.get());
        scope.provide(addressesHook.get());
        scope.provide(ordersHook.get());
        scope.provide(notificationsHook.get());
        scope.provide(customerHomeHook.get());
        scope.provide(&supportBadgeHook);
        scope.provide(deepLinksHook.get());
        scope.provide(moreHook.get());
    }

    static QStringList allTabRoutes()
    {
        QStringList routes;
        for (const NavLayout layout :
             {NavLayout::admin, NavLayout::dealer, NavLayout::agent, NavLayout::customer}) {
            for (const NavTabSpec &tab : navTabsOf(layout))
                routes << tab.route;
        }
        return routes;
    }

    void become(UserType active, UserType display, bool admin = false)
    {
        profile.emit(identityOf(active, display, admin));
    }
    NavBottom *open(const QString &location = QStringLiteral("/NavBottom"))
    {
        root.navigator->go(location);
        AppRootStandIn::settle();
        return qobject_cast<NavBottom *>(root.navigator->currentPage());
    }
    // The route of the page the selected tab shows.
    static QString shownPage(const NavBottom &shell)
    {
        const VornaNavigator *tab = shell.tabNavigator(shell.selectedIndex());
        return tab && tab->isVisible() && tab->currentPage() ? tab->currentPage()->objectName()
                                                             : QString();
    }

    // The tabs' pages are the suite's own: the shell's libraries of role pages are there.
    LibraryInPlace rolePages{NavBottom::rolePages(), linkedLibrary()};
    LibraryInPlace adminPages{NavBottom::adminPages(), linkedLibrary()};
    AppRootStandIn root;
    ProfileCubit profile;
    SavedAddressesCubit saved;
    AddressCubit address;
    NoticountCubit counts;  // the counter top bar's bell
    OrderListCubit orders;  // the road strip's orders under way
    std::unique_ptr<ShellIdentitySource> identityHook;
    std::unique_ptr<ShellSession> sessionHook;
    std::unique_ptr<ShellPushSound> pushSoundHook;
    std::unique_ptr<ShellSavedAddresses> addressesHook;
    std::unique_ptr<ShellOrders> ordersHook;
    std::unique_ptr<ShellNotifications> notificationsHook;
    std::unique_ptr<ShellCustomerHome> customerHomeHook;
    ShellSupportBadge supportBadgeHook;  // nothing fills it
    std::unique_ptr<ShellDeepLinks> deepLinksHook;
    std::unique_ptr<ShellMoreCatalogue> moreHook;
};

}  // namespace vorna::test
