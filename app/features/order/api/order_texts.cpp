/*
 * Builds the display texts for an order: payment method, line kind, line summary, who placed it
 * and how the dealer handled it. Codes are matched exactly against known texts, and each label
 * function has its own fallback for the rest. The handling label is the one with real logic, as it
 * weighs the current status before it looks at times in the status history.
 */
#include "order_texts.h"

#include "features/order/api/order_v2_model.h"

#include "l10n/l10n.h"

namespace vorna {

namespace {

// The search stops at the first entry with this status even if that entry has no time; a later one
// with a time is not considered.
std::optional<QDateTime> firstHistoryAt(const OrderV2Model &order, OrderStatus::Kind status)
{
    for (const OrderStatusHistoryEntry &entry : order.statusHistory) {
        if (entry.status == status)
            return entry.at;
    }
    return std::nullopt;
}

}  // namespace

QString orderPaymentMethodLabel(const QWidget *context, const QString &method)
{
    if (method == u"cash")
        return l10n::cashOnDelivery(context);
    if (method == u"credit")
        return l10n::payLaterOption(context);
    return l10n::onlinePayment(context);
}

QString orderLineKindLabel(const QWidget *context, const QString &kind)
{
    if (kind == u"refill_exchange")
        return l10n::lineRefillExchange(context);
    if (kind == u"half_refill")
        return l10n::lineHalfRefill(context);
    if (kind == u"new_cylinder")
        return l10n::lineNewCylinder(context);
    if (kind == u"delivery_fee")
        return l10n::deliveryRate(context);
    if (kind == u"exchange_fee")
        return l10n::lineExchangeFee(context);
    if (kind == u"discount")
        return l10n::discount(context);
    // An unknown kind stays visible as its raw code.
    return kind;
}

QString orderLineSummary(const QWidget *context, const OrderLineModel &line)
{
    QString text = orderLineKindLabel(context, line.kind);
    if (!line.brandNameSnapshot.isEmpty())
        text += QStringLiteral(" (") + line.brandNameSnapshot + u')';
    return text + QStringLiteral(" x") + QString::number(line.qty);
}

QString orderPlacedByText(const QWidget *context, const OrderV2Model &order)
{
    // No placer means no text at all, not a label with an empty name.
    if (!order.placedBy)
        return {};
    const QString role = order.placedBy->isAgent() ? l10n::signInAsRoleAgent(context)
                                                   : l10n::newConversationMerchant(context);
    return l10n::orderedByLbl(context) + QStringLiteral(": ") + order.placedBy->name +
           QStringLiteral(" · ") + role;
}

QString orderHandlingLabel(const QWidget *context, const OrderV2Model &order)
{
    if (order.status == OrderStatus::placed || order.status == OrderStatus::pendingDocs)
        return l10n::handlingAwaitingMerchant(context);
    // A cancelled order without cancellation details counts as cancelled by the merchant. One
    // cancelled by the customer goes on to the times below, so it still shows its minutes if it
    // had been accepted.
    if (order.status == OrderStatus::cancelled &&
        (!order.cancellation || order.cancellation->byRole != QStringLiteral("customer")))
        return l10n::handlingCancelledByMerchant(context);
    const std::optional<QDateTime> placed = firstHistoryAt(order, OrderStatus::placed);
    const std::optional<QDateTime> accepted = firstHistoryAt(order, OrderStatus::accepted);
    // Without both times there is no duration to show, so the label is empty.
    if (!placed || !accepted)
        return {};
    // Whole minutes, rounded down: 150 seconds give 2 and 59 give 0. An acceptance recorded before
    // the placing would give a negative number and shows as 0.
    const qint64 minutes = std::max<qint64>(0, placed->secsTo(*accepted) / 60);
    return l10n::handlingAcceptedIn(context, minutes);
}

}  // namespace vorna
