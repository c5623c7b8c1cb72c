#pragma once

#include "order_status.h"

#include "core/widget/kit/vorna_icon.h"

#include <QColor>
#include <QString>

class QWidget;

namespace vorna {

// How a status shows wherever an order does: one outside the nine statuses is shown by its
// own text, in the accent colour, with a plain circle and no history line.
QString orderStatusV2Label(const QWidget *context, const OrderStatus &status);
QColor orderStatusV2Color(const QWidget *context, const OrderStatus &status);
VornaIcon orderStatusV2Icon(const OrderStatus &status);
// The line under a status in an order's history; empty for "pending_docs" and unknown statuses.
QString orderStatusV2HistoryDesc(const QWidget *context, const OrderStatus &status);
// Only "pending_docs" draws its pill with a dashed outline.
bool orderStatusV2Dashed(const OrderStatus &status);

}  // namespace vorna
