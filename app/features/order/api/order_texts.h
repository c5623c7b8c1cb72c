#pragma once

#include <QString>

class QWidget;

namespace vorna {

struct OrderLineModel;
struct OrderV2Model;

// "cash" is cash on delivery, "credit" pay later, any other method online payment.
QString orderPaymentMethodLabel(const QWidget *context, const QString &method);
// The label of a line kind; a kind without one shows as its own text.
QString orderLineKindLabel(const QWidget *context, const QString &kind);
// The kind's label, " (brand)" when the line has a brand name, then " x" and the quantity:
// "Cylinder exchange (Nepal Gas) x2".
QString orderLineSummary(const QWidget *context, const OrderLineModel &line);
// "Ordered by: <name> · Agent|Merchant"; empty when the order names no placer.
QString orderPlacedByText(const QWidget *context, const OrderV2Model &order);
// How the dealer handled the order, for administrators: awaiting an answer, cancelled by the
// merchant, or the whole minutes from placed to accepted; empty when none applies.
QString orderHandlingLabel(const QWidget *context, const OrderV2Model &order);

}  // namespace vorna
