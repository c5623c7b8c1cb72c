/*
 * Builds the detail sheet of one order in a single pass of the constructor: heading and status,
 * contact and delivery lines, optional links, goods with the total, then the action buttons and
 * Close. The sheet works on the Args it keeps, so nothing here refreshes it when the order or the
 * online state changes. Which actions and goods lines appear is settled by the helpers of
 * desk_order_texts; the sheet itself adds the offline rule for completing a delivery. Action and
 * report buttons close the sheet before they call back, while the correct link calls back with the
 * sheet still open.
 */
#include "desk_order_detail_sheet.h"

#include "desk_order_texts.h"

#include "features/order/api/order_status_pill.h"
#include "features/order/api/order_status_v2.h"

#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The style is a callable that resolves the role against the theme it is given, so no colour is
// fixed when the line is created. The label is created without a parent and gets one through the
// layout it is added to.
KitText *summaryLine(const QString &text, ColorRole role = ColorRole::textSecondary)
{
    return new KitText({.text = text, .style = [role](const VornaTheme &t) {
                            return smRegular(resolveColor(role, t));
                        }});
}

}  // namespace

// The context only selects the language of the label and does not become the parent, so the caller
// has to put the button into a layout. The object name depends on the action alone and stays the
// same in both languages.
CusButton *dealerActionButton(const QWidget *context, DealerOrderAction action, bool enabled,
                              std::function<void()> onPressed)
{
    const ColorRole color = isDangerAction(action) ? ColorRole::danger : ColorRole::accent;
    auto *button = new CusButton({.label = dealerOrderActionLabel(action, isNepali(context)),
                                  .outlined = true,
                                  .disabled = !enabled,
                                  .onPressed = std::move(onPressed),
                                  .color = color,
                                  .borderColor = color});
    button->setObjectName(dealerOrderActionName(action));
    return button;
}

// A failed delivery counts too, since the order had left by then. Every status not listed, such as
// placed or preparing, gives false.
bool DeskOrderDetailSheet::offersShortageReport(const OrderV2Model &order)
{
    using S = OrderStatus;
    return order.status == S::outForDelivery || order.status == S::arrived ||
           order.status == S::delivered || order.status == S::failedDelivery;
}

DeskOrderDetailSheet::DeskOrderDetailSheet(Args args, QWidget *parent)
    : OrderSheetSurface(parent)
    , m_args(std::move(args))
{
    // Refers to the member because args has been moved from by now; the reference stays valid as
    // long as the sheet does.
    const OrderV2Model &order = m_args.order;
    if (!m_args.forDeliveryStaff)
        column()->addWidget(
            new KitText({.text = l10n::orderDetails(this),
                         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *head = new QVBoxLayout;
    head->setSpacing(Spacing::s4);
    head->addWidget(
        new KitText({.text = order.orderNumber,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    const OrderStatus status = order.status;
    // The status is captured by value and its colour is worked out inside the style callable,
    // where the theme's text contrast is known.
    head->addWidget(new KitText(
        {.text = orderStatusV2Label(this, status), .style = [this, status](const VornaTheme &t) {
             return smSemibold(
                 KitInk::onSurfaces(t, orderStatusV2Color(this, status), t.textContrast));
         }}));
    column()->addLayout(head);
    auto *summary = new QVBoxLayout;
    summary->setSpacing(Spacing::s4);
    summary->addWidget(summaryLine(contactLine(order), ColorRole::textPrimary));
    if (!order.delivery.text.isEmpty())
        summary->addWidget(summaryLine(order.delivery.text));
    // An unset name drops the whole line, label included.
    if (m_args.staffName)
        summary->addWidget(
            summaryLine(l10n::deliveredByLabel(this) + QStringLiteral(": ") + *m_args.staffName));
    // The staff's sheet leaves the cancellation out; on the desk's sheet the note gets its own
    // fainter line only when there is one.
    if (!m_args.forDeliveryStaff && order.cancellation) {
        summary->addWidget(summaryLine(cancelledByText(this, order)));
        if (!order.cancellation->note.isEmpty())
            summary->addWidget(summaryLine(order.cancellation->note, ColorRole::textTertiary));
    }
    column()->addLayout(summary);
    // Needs both a correctable order and a callback; otherwise m_correct stays null, and so does
    // the result of correctLink(). The click leaves the sheet open, and correctOrderFlow can close
    // it once the correction has gone through.
    if (canCorrectOrder(order) && m_args.onCorrect) {
        m_correct = new CusButton({.label = l10n::correctOrderLink(this),
                                   .variant = CusButtonVariant::link,
                                   .onPressed = m_args.onCorrect,
                                   .color = ColorRole::accent});
        column()->addWidget(m_correct, 0, Qt::AlignLeft);
    }
    if (m_args.forDeliveryStaff && m_args.onReportIssue && offersShortageReport(order)) {
        m_reportIssue = new CusButton({.label = l10n::reportIssueLink(this),
                                       .variant = CusButtonVariant::link,
                                       .onPressed =
                                           [this] {
                                               // Copied to a local first because popping may end
                                               // the sheet and m_args with it; after the pop
                                               // nothing may read this.
                                               const std::function<void()> report =
                                                   m_args.onReportIssue;
                                               VornaSheet::pop(this);
                                               report();
                                           },
                                       .color = ColorRole::danger});
        column()->addWidget(m_reportIssue, 0, Qt::AlignLeft);
    }
    auto *goods = new QVBoxLayout;
    goods->setSpacing(Spacing::s4);
    // An order without goods lines adds nothing here and shows the total alone.
    for (const QString &text : goodsLineTexts(order))
        goods->addWidget(summaryLine(text));
    goods->addWidget(
        new KitText({.text = npr(this, double(order.totals.grandTotal)),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                     .alignment = Qt::AlignRight}));
    column()->addLayout(goods);

    // With no action offered the row is left out, and Close is the only button in the actions
    // area.
    const std::vector<DealerOrderAction> offered = deskActionsFor(order, m_args.forDeliveryStaff);
    if (!offered.empty()) {
        auto *row = new FlowRow(Spacing::s8);
        for (const DealerOrderAction action : offered) {
            // Being offline disables completeDelivery but does not hide it; with online false, any
            // other offered action stays enabled.
            const bool enabled = action != DealerOrderAction::completeDelivery || m_args.online;
            CusButton *button = dealerActionButton(this, action, enabled, [this, action] {
                // Same order as for the report link: copy the callback, pop, then run it from the
                // local. An empty callback still closes the sheet.
                const std::function<void(DealerOrderAction)> run = m_args.onAction;
                VornaSheet::pop(this);
                if (run)
                    run(action);
            });
            // Keeps the order of the offered actions. The pointers do not own the buttons, which
            // live in the sheet's widget tree.
            m_buttons.emplace_back(action, button);
            row->add(button);
        }
        actions()->addWidget(row);
    }
    actions()->addWidget(new CusButton({.label = l10n::close(this),
                                        .variant = CusButtonVariant::link,
                                        .onPressed = [this] { VornaSheet::pop(this); }}),
                         0, Qt::AlignHCenter);
    // Takes up the spare height so that the content stays at the top of the column.
    column()->addStretch(1);
}

}  // namespace vorna
