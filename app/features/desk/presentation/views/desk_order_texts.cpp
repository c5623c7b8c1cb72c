/*
 * Derives from an order what the desk views show and offer: the possible actions, whether its
 * quantity can be corrected, and the text lines for goods, contact and cancellation. The functions
 * keep no state and only read the order, so a caller can ask again whenever the order changes.
 */
#include "desk_order_texts.h"

#include "features/order/api/cancel_reason_bottom_sheet.h"
#include "features/order/api/order_v2_model.h"

#include "l10n/l10n.h"

namespace vorna {

// Reduces the order to the facts dealerActionsFor decides on; a single new_cylinder line among
// several is enough to set its flag.
std::vector<DealerOrderAction> deskActionsFor(const OrderV2Model &order, bool forDeliveryStaff)
{
    const bool newCylinder =
        std::any_of(order.lines.begin(), order.lines.end(),
                    [](const OrderLineModel &line) { return line.kind == u"new_cylinder"; });
    return dealerActionsFor(order.status, {.hasNewCylinderLine = newCylinder,
                                           .isPaid = order.payment.isPaid(),
                                           .forDeliveryStaff = forDeliveryStaff});
}

// Exactly one goods line is required: with none there is nothing to correct, and with two
// correctOrderQuantity would reach only the first.
bool canCorrectOrder(const OrderV2Model &order)
{
    using S = OrderStatus;
    const bool correctable = order.status == S::placed || order.status == S::accepted ||
                             order.status == S::preparing || order.status == S::outForDelivery;
    if (!correctable)
        return false;
    return std::count_if(order.lines.begin(), order.lines.end(),
                         [](const OrderLineModel &line) { return line.isGoods(); }) == 1;
}

// A goods line with quantity 2 ends in "× 2"; other lines are skipped, so the list can be shorter
// than order.lines or empty.
QStringList goodsLineTexts(const OrderV2Model &order)
{
    QStringList texts;
    for (const OrderLineModel &line : order.lines) {
        if (line.isGoods())
            texts << line.brandNameSnapshot + QStringLiteral(" × ") + QString::number(line.qty);
    }
    return texts;
}

// Without a name the phone stands alone, with no separator before it.
QString contactLine(const OrderV2Model &order)
{
    if (order.contact.name.isEmpty())
        return order.contact.phone;
    return order.contact.name + QStringLiteral(" · ") + order.contact.phone;
}

QString deskRoleLabel(const QWidget *context, const QString &role)
{
    if (role == u"owner")
        return l10n::signInAsRoleOwner(context);
    if (role == u"manager")
        return l10n::roleManager(context);
    if (role == u"delivery")
        return l10n::roleDelivery(context);
    if (role == u"customer")
        return l10n::newConversationCustomer(context);
    // An unknown role is shown as it came, untranslated.
    return role;
}

QString cancelledByText(const QWidget *context, const OrderV2Model &order)
{
    // Empty when the order has no cancellation; a missing role leaves its place in the text blank.
    if (!order.cancellation)
        return {};
    return l10n::cancelledByLabel(context) + QStringLiteral(": ") +
           deskRoleLabel(context, order.cancellation->byRole.value_or(QString())) +
           QStringLiteral(" — ") + cancelReasonLabel(context, order.cancellation->reasonCode);
}

}  // namespace vorna
