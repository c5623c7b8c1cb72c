/*
 * Builds the captions of the three order tabs from a translated label and the list's count, for
 * both desk pages.
 */
#include "dealer_tab_label.h"

#include "features/desk/presentation/cubit/dealer_order_list_state.h"

#include "core/format/format_to_locale.h"
#include "l10n/l10n.h"

#include <QTabBar>

namespace vorna {

QString dealerTabLabel(const QWidget *context, const QString &label,
                       const DealerOrderListState &state, OrderTabGroup group)
{
    const std::optional<qint64> count = state.countFor(group);
    // Only a missing count leaves the brackets out: a count of 12 gives "Ongoing (12)", and a
    // count of 0 still gives "Ongoing (0)".
    if (!count)
        return label;
    return label + QStringLiteral(" (") + formatNumberBasedOnLocale(context, *count) + u')';
}

// The indices are fixed, so the caller must already have added its tabs in this order.
void showDealerTabLabels(QTabBar *tabs, const DealerOrderListState &state)
{
    tabs->setTabText(0, dealerTabLabel(tabs, l10n::ongoing(tabs), state, OrderTabGroup::ongoing));
    tabs->setTabText(
        1, dealerTabLabel(tabs, l10n::todosCompleted(tabs), state, OrderTabGroup::completed));
    tabs->setTabText(
        2, dealerTabLabel(tabs, l10n::statusCancelledV2(tabs), state, OrderTabGroup::cancelled));
}

}  // namespace vorna
