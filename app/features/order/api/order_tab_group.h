#pragma once

#include "order_status.h"

#include <QString>
#include <QStringList>

namespace vorna {

// The three tabs lists of orders are split into, in tab order.
enum class OrderTabGroup { ongoing, completed, cancelled };

// The nine statuses in their canonical order.
const QStringList &orderStatusesV2();
// "delivered" is completed, "cancelled" cancelled, every other status (unknown ones too)
// ongoing.
OrderTabGroup orderTabGroupOf(const OrderStatus &status);
// The statuses of the group, in canonical order: what list requests filter by.
QStringList orderStatusesForTabGroup(OrderTabGroup tab);
// Index 0 to 2 and back; an index out of range gives ongoing.
int orderTabIndex(OrderTabGroup tab);
OrderTabGroup orderTabGroupAt(int index);

}  // namespace vorna
