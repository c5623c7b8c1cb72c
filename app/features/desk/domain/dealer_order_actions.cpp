/*
 * Decides which buttons an order offers and how each is labelled, named and coloured. The choice
 * depends on the order's status and the caller's flags alone, and nothing is kept between calls.
 * Labels and names come from one table indexed by the action's value.
 */
#include "dealer_order_actions.h"

#include <array>

namespace vorna {

namespace {

struct DealerActionText
{
    const char *name;
    const char *english;
    const char *nepali;
};

// Rows stand in the order of the enum's values: cancel is value 2, so its texts are in row 2.
// Moving or inserting a value there needs the same change here, or buttons get another action's
// text.
constexpr std::array<DealerActionText, 10> kDealerActionTexts = {{
    {"accept", "Accept", "स्वीकार गर्नुहोस्"},
    {"askForDocuments", "Pending Docs", "कागजात पर्खनुहोस्"},
    {"cancel", "Cancel", "रद्द गर्नुहोस्"},
    {"prepare", "Prepare", "तयार गर्नुहोस्"},
    {"dispatch", "Dispatch", "पठाउनुहोस्"},
    {"redispatch", "Re-dispatch", "पुन: पठाउनुहोस्"},
    {"markArrived", "Arrived", "आइपुग्यो"},
    {"completeDelivery", "Complete delivery", "डेलिभरी पूरा गर्नुहोस्"},
    {"reportFailedDelivery", "Failed", "असफल"},
    {"markPaid", "Mark Paid", "भुक्तानी भएको चिन्ह लगाउनुहोस्"},
}};

const DealerActionText &textOf(DealerOrderAction action)
{
    // The index is not checked, so action must be one of the declared values.
    return kDealerActionTexts[std::size_t(action)];
}

}  // namespace

std::vector<DealerOrderAction> dealerActionsFor(const OrderStatus &status, DealerActionFlags flags)
{
    using A = DealerOrderAction;
    // The two road statuses come before the staff test, because delivery staff get these actions
    // as well as the dealer.
    if (status == OrderStatus::outForDelivery)
        return {A::markArrived, A::completeDelivery, A::reportFailedDelivery};
    if (status == OrderStatus::arrived)
        return {A::completeDelivery, A::reportFailedDelivery};
    if (flags.forDeliveryStaff)
        return {};
    switch (status.kind()) {
    case OrderStatus::placed:
        // Documents are asked for only when the order has a new cylinder line; otherwise a placed
        // order offers accept and cancel.
        if (flags.hasNewCylinderLine)
            return {A::accept, A::askForDocuments, A::cancel};
        return {A::accept, A::cancel};
    case OrderStatus::pendingDocs:
        return {A::cancel};
    case OrderStatus::accepted:
        return {A::prepare, A::dispatch, A::cancel};
    case OrderStatus::preparing:
        return {A::dispatch, A::cancel};
    case OrderStatus::failedDelivery:
        return {A::redispatch, A::cancel};
    case OrderStatus::delivered:
        if (!flags.isPaid)
            return {A::markPaid};
        return {};
    // The road statuses have returned above; they are listed to name every kind without a default.
    case OrderStatus::outForDelivery:
    case OrderStatus::arrived:
    case OrderStatus::cancelled:
    case OrderStatus::other:
        break;
    }
    return {};
}

QString dealerOrderActionLabel(DealerOrderAction action, bool nepali)
{
    return QString::fromUtf8(nepali ? textOf(action).nepali : textOf(action).english);
}

bool isDangerAction(DealerOrderAction action)
{
    return action == DealerOrderAction::cancel || action == DealerOrderAction::reportFailedDelivery;
}

QString dealerOrderActionName(DealerOrderAction action)
{
    return QStringLiteral("DealerOrderAction.") + QLatin1String(textOf(action).name);
}

}  // namespace vorna
