#pragma once

#include "features/stock/api/stock_brand_balance_model.h"
#include "features/stock/api/stock_movement_model.h"

#include <QString>

class QWidget;

namespace vorna {

// "Full 2 · Empty 1": every count above 0, in the order full, half, empty; "" when none.
QString stockCountsSummary(const QWidget *context, const StockMovementModel &movement);
// "Sent" for a movement out, "Received" for any other.
QString stockDirectionLabel(const QWidget *context, const StockMovementModel &movement);
// "Other" for the bucket of untracked brands, else the balance's brand name.
QString stockBrandLabel(const QWidget *context, const StockBrandBalanceModel &balance);

}  // namespace vorna
