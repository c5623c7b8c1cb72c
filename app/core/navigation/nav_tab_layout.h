#pragma once

#include "core/user_type/user_type.h"
#include "core/widget/kit/vorna_icon.h"

#include <QString>

#include <vector>

class QWidget;

namespace vorna {

class RouteTable;

// Where a tab's page comes from: the app library, or one of the shell's role libraries (the
// dealers' and staff's role pages, the administrators' pages) through a DeferredPage.
enum class NavTabPages { app, rolePages, adminPages };

// One tab of the shell: its fixed key, label, icon and the route of its page. A page
// marked inPatchBanner shows under the patch updater's banner.
struct NavTabSpec final
{
    QString key;
    QString (*label)(const QWidget *context) = nullptr;
    VornaIcon icon;
    QString route;
    bool inPatchBanner = false;
    NavTabPages pages = NavTabPages::app;
};

// The tab layouts: one per main role, agent mode always giving the agent's.
enum class NavLayout { admin, dealer, agent, customer };

// Agent mode gives the agent layout whatever the active role; else administrators and
// dealers get theirs and everyone else the customer's.
NavLayout navLayoutFor(UserType activeRole, bool agentMode);

// The tabs of a layout, by index. The shell offers a tab once its page's route exists.
const std::vector<NavTabSpec> &navTabsOf(NavLayout layout);

// Whether routes can build the page of tab.
bool isTabOffered(const NavTabSpec &tab, const RouteTable &routes);

}  // namespace vorna
