#pragma once

#include "features/order/api/order_tab_group.h"

#include <QString>

class QTabBar;
class QWidget;

namespace vorna {

struct DealerOrderListState;

// A tab's caption: the label, and once the tab is loaded a blank and its count in brackets,
// in the language's digits.
QString dealerTabLabel(const QWidget *context, const QString &label,
                       const DealerOrderListState &state, OrderTabGroup group);
// The three captions "Ongoing", "Completed" and "Cancelled" of a desk's tab bar.
void showDealerTabLabels(QTabBar *tabs, const DealerOrderListState &state);

}  // namespace vorna
