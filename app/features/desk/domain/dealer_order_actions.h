#pragma once

#include "features/order/api/order_status.h"

#include <QString>

#include <vector>

namespace vorna {

// What a dealer's people may do to an order; the order of the values decides nothing.
enum class DealerOrderAction {
    accept,
    askForDocuments,
    cancel,
    prepare,
    dispatch,
    redispatch,
    markArrived,
    completeDelivery,
    reportFailedDelivery,
    markPaid,
};

struct DealerActionFlags final
{
    bool hasNewCylinderLine = false;
    bool isPaid = false;
    // Staff see only the road rows; the other two flags then count for nothing.
    bool forDeliveryStaff = false;
};

// The actions offered for an order in status, in button order; a status outside the nine
// gives none.
std::vector<DealerOrderAction> dealerActionsFor(const OrderStatus &status,
                                                DealerActionFlags flags = {});

// The button's fixed label, English or Nepali.
QString dealerOrderActionLabel(DealerOrderAction action, bool nepali);
// Cancel and Failed are drawn in the danger colour.
bool isDangerAction(DealerOrderAction action);
// "DealerOrderAction." and the value's name.
QString dealerOrderActionName(DealerOrderAction action);

}  // namespace vorna
