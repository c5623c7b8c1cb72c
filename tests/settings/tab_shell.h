#pragma once

// The bottom-tab shell over a page test's root: its hooks give one fixed identity, and
// every tab route the root does not build shows a plain page named after the route, the
// deferred tabs' too (the shell's library of role pages is there).
#include "app_root_stand_in.h"
#include "fake_shell_hooks.h"
#include "scripted_library.h"

#include "core/navigation/nav_bottom.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/nav_tab_layout.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"

#include <QWidget>

namespace vorna::test {

// "/NavBottom" on the root's navigator for as long as it lives; the shell goes before its
// hooks.
class TabShell final
{
public:
    explicit TabShell(AppRootStandIn &root, UserType role = UserType::customer)
        : m_root(root)
        , m_services({.role = role, .userId = QStringLiteral("u1")})
    {
        m_services.provideTo(&root.window);
        for (const NavLayout layout :
             {NavLayout::admin, NavLayout::dealer, NavLayout::agent, NavLayout::customer}) {
            for (const NavTabSpec &tab : navTabsOf(layout)) {
                if (root.routes.contains(tab.route))
                    continue;
                root.routes.add(tab.route,
                                [route = tab.route](const RouteState &, QWidget *parent) {
                                    auto *page = new QWidget(parent);
                                    page->setObjectName(route);
                                    return page;
                                });
            }
        }
        addNavBottomRoutes(root.routes);
        appNavigator().attach(root.navigator);
        root.navigator->go(QStringLiteral("/NavBottom"));
        AppRootStandIn::settle();
        m_shell = qobject_cast<NavBottom *>(root.navigator->currentPage());
    }
    ~TabShell()
    {
        m_root.navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppRootStandIn::settle();
    }

    NavBottom *shell() const { return m_shell; }

private:
    LibraryInPlace m_rolePages{NavBottom::rolePages(), linkedLibrary()};
    LibraryInPlace m_adminPages{NavBottom::adminPages(), linkedLibrary()};
    AppRootStandIn &m_root;
    FakeShellHooks m_services;
    NavBottom *m_shell = nullptr;
};

}  // namespace vorna::test
