#pragma once

class QWidget;

namespace vorna {

struct OrderV2Model;

// Replaces page by the order-placed page for order, with the confirmation haptic cue, when
// page is on top of its navigator; does nothing otherwise (a page below the one that placed
// the order, or one on its way out).
void openPlacedOrder(QWidget *page, const OrderV2Model &order);

}  // namespace vorna
