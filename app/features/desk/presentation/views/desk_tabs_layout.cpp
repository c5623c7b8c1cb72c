/*
 * Builds the frame that two pages of order tabs share, and feeds the tabs from one list state.
 * layOutDeskTabs() nests the widgets and connects the tab bar to the stack; showDeskTabs() passes
 * a state on to the captions and the bodies. Position ties the parts together: a tab, its page in
 * the stack, its entry in bodies and its group in kDeskTabGroups must share one index.
 */
#include "desk_tabs_layout.h"

#include "dealer_tab_label.h"
#include "desk_tab_body.h"

#include "features/desk/presentation/cubit/dealer_order_list_state.h"

#include "core/frame/capped_tab_bar.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/connectivity_wrapper.h"

#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorna {

ConnectivityWrapper *layOutDeskTabs(QWidget *page, const DeskTabsLayout &parts)
{
    parts.tabs->setExpanding(true);
    // The connection runs one way: changing the stack's page directly would leave the bar on its
    // old tab.
    QObject::connect(parts.tabs, &QTabBar::currentChanged, parts.stack,
                     &QStackedLayout::setCurrentIndex);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(parts.top);
    column->addLayout(parts.stack, 1);
    auto *connectivity = new ConnectivityWrapper(
        content,
        [bodies = parts.bodies](bool) {
            // These pointers are the lambda's own copy, so it does not depend on parts, which may
            // be gone by then.
            for (DeskTabBody *body : bodies)
                body->refreshCards();
        },
        page);

    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(new CappedTabBar(parts.tabs));
    bodyLayout->addWidget(connectivity, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = parts.appBar, .body = body}));
    return connectivity;
}

void showDeskTabs(QTabBar *tabs, const std::array<DeskTabBody *, 3> &bodies,
                  const DealerOrderListState &state)
{
    showDealerTabLabels(tabs, state);
    for (std::size_t index = 0; index < kDeskTabGroups.size(); ++index) {
        const DealerOrderTab &tab = state.tab(kDeskTabGroups[index]);
        bodies[index]->show(tab, messageCode(tab.errorCode, bodies[index]));
    }
}

}  // namespace vorna
