#pragma once

#include "features/desk/domain/dealer_order_actions.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace vorna {

struct OrderV2Model;

// The actions of an order's card: the dealer's rows, or the staff's.
std::vector<DealerOrderAction> deskActionsFor(const OrderV2Model &order, bool forDeliveryStaff);
// A quantity can be corrected before the road: placed, accepted, preparing or out for
// delivery, with exactly one goods line.
bool canCorrectOrder(const OrderV2Model &order);
// "brand × qty" for each goods line.
QStringList goodsLineTexts(const OrderV2Model &order);
// The name and " · " and the phone, or the phone alone.
QString contactLine(const OrderV2Model &order);
// "Cancelled by: role — reason"; empty without a cancellation.
QString cancelledByText(const QWidget *context, const OrderV2Model &order);
// The label of a member's or a canceller's role; any other role as it stands.
QString deskRoleLabel(const QWidget *context, const QString &role);

}  // namespace vorna
