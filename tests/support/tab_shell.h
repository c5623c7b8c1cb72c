#pragma once

// The bottom-tab shell over a page test's root: its services give one fixed identity, and
// every tab route the root does not build shows a plain page named after the route.
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/nav_tab_layout.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_services.h"

#include <QWidget>

namespace vorna::test {

class TabShellServices final : public ShellServices
{
public:
    explicit TabShellServices(UserType role = UserType::customer)
        : m_role(role)
    {}

    ShellIdentity identity() const override
    {
        ShellIdentity identity;
        identity.userType = m_role;
        identity.displayUserType = m_role;
        identity.roleKey = userTypeName(m_role);
        identity.userId = QStringLiteral("u1");
        return identity;
    }
    Subscription listenIdentity(std::function<void()>) override { return {}; }

private:
    UserType m_role;
};

// "/NavBottom" and a plain page for each tab route that routes lacks.
inline void addTabShellRoutes(RouteTable &routes)
{
    for (const NavLayout layout :
         {NavLayout::admin, NavLayout::dealer, NavLayout::agent, NavLayout::customer}) {
        for (const NavTabSpec &tab : navTabsOf(layout)) {
            if (routes.contains(tab.route))
                continue;
            routes.add(tab.route, [route = tab.route](const RouteState &, QWidget *parent) {
                auto *page = new QWidget(parent);
                page->setObjectName(route);
                return page;
            });
        }
    }
    addNavBottomRoutes(routes);
}

}  // namespace vorna::test
