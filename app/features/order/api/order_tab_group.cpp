/*
 * Sorts order statuses into three tabs and converts between tabs and indexes. orderTabGroupOf()
 * holds the only sorting rule, and the status list of a tab is filtered through it, so the two
 * cannot disagree.
 */
#include "order_tab_group.h"

namespace vorna {

const QStringList &orderStatusesV2()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList statuses = {
        QStringLiteral("placed"),           QStringLiteral("pending_docs"),
        QStringLiteral("accepted"),         QStringLiteral("preparing"),
        QStringLiteral("out_for_delivery"), QStringLiteral("arrived"),
        QStringLiteral("delivered"),        QStringLiteral("failed_delivery"),
        QStringLiteral("cancelled"),
    };
    return statuses;
}

OrderTabGroup orderTabGroupOf(const OrderStatus &status)
{
    if (status == OrderStatus::delivered)
        return OrderTabGroup::completed;
    if (status == OrderStatus::cancelled)
        return OrderTabGroup::cancelled;
    return OrderTabGroup::ongoing;
}

QStringList orderStatusesForTabGroup(OrderTabGroup tab)
{
    QStringList statuses;
    for (const QString &status : orderStatusesV2()) {
        // The text converts implicitly to an OrderStatus. Completed and cancelled get one status
        // each, ongoing the other seven, failed_delivery among them.
        if (orderTabGroupOf(status) == tab)
            statuses.append(status);
    }
    return statuses;
}

int orderTabIndex(OrderTabGroup tab)
{
    // Relies on the enumerators' order; reordering them means changing orderTabGroupAt() too.
    return int(tab);
}

OrderTabGroup orderTabGroupAt(int index)
{
    switch (index) {
    case 1:
        return OrderTabGroup::completed;
    case 2:
        return OrderTabGroup::cancelled;
    default:
        return OrderTabGroup::ongoing;
    }
}

}  // namespace vorna
