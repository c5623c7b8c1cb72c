#pragma once

#include "features/order/api/order_tab_group.h"

#include <array>

class QStackedLayout;
class QTabBar;
class QWidget;

namespace vorna {

class ConnectivityWrapper;
class DeskTabBody;
class VornaAppBar;
struct DealerOrderListState;

// The tabs of the desk and the deliveries page, in order.
inline constexpr std::array kDeskTabGroups = {OrderTabGroup::ongoing, OrderTabGroup::completed,
                                              OrderTabGroup::cancelled};

// What the desk and the deliveries page lay out alike.
struct DeskTabsLayout
{
    VornaAppBar *appBar;
    QTabBar *tabs;
    // The tab bodies, in the tabs' order, already in stack.
    QStackedLayout *stack;
    std::array<DeskTabBody *, 3> bodies;
    // Shown above the bodies.
    QWidget *top;
};

// Fills page: the app bar, the tab bar switching stack, then the top widget over the bodies
// under a connectivity wrapper that has the bodies paint their cards again when the
// connection changes. Gives the wrapper.
ConnectivityWrapper *layOutDeskTabs(QWidget *page, const DeskTabsLayout &parts);

// The tabs' captions with their counts, and each body its tab of state.
void showDeskTabs(QTabBar *tabs, const std::array<DeskTabBody *, 3> &bodies,
                  const DealerOrderListState &state);

}  // namespace vorna
