#pragma once

// The root widget's part that the shells need, over the real holders: the identity, the
// address book, the shell services and the pages of the tabs (plain pages named by their
// route), on the stand-in root of the settings pages.
#include "../settings/app_root_stand_in.h"

#include "features/order/api/order_list_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "root_shell_services.h"

#include "core/navigation/nav_bottom.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/navigator_key.h"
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
        , services(&root.window)
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&profile);
        scope.provide(&saved);
        scope.provide(&address);
        scope.provide(&counts);
        scope.provide(&orders);
        scope.provide<ShellServices>(&services);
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

    AppRootStandIn root;
    ProfileCubit profile;
    SavedAddressesCubit saved;
    AddressCubit address;
    NoticountCubit counts;  // the counter top bar's bell
    OrderListCubit orders;  // the road strip's orders under way
    RootShellServices services;
};

}  // namespace vorna::test
