#pragma once

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace vorna {

// What the desk and the deliveries page do alike with an order, each from page.

// Opens the correct-order sheet for the order's first goods line and sends the new
// quantity straight to the repository; true once the server took it. A refusal shows its
// reason as an error snack; a dismissed sheet gives false.
QCoro::Task<bool> correctOrderQuantity(QWidget *page, OrderV2Model order);

// correctOrderQuantity, and once the server took it: closes the order detail sheet when
// closeSheetAfter, runs corrected (the page reloads) and shows "saved".
QCoro::Task<void> correctOrderFlow(QWidget *page, OrderV2Model order, bool closeSheetAfter,
                                   std::function<void()> corrected);

// Opens the complete-delivery sheet; delivered runs (and the page reloads) when it closes
// after the delivery, or when the delivery lands after the sheet was closed.
QCoro::Task<void> completeDeliveryFlow(QWidget *page, OrderV2Model order,
                                       std::function<void()> delivered);

// Closes the order detail sheet open over page's window, if any.
void closeOrderDetailSheet(QWidget *page);

}  // namespace vorna
