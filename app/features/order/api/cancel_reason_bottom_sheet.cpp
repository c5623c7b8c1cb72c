/*
 * Builds the sheet that asks why an order is cancelled, and turns reason codes into localized
 * labels. The constructor takes the code list for the customer or the dealer, makes one chip for
 * each code and chooses the first. A tap goes through select(), which updates the chosen code and
 * then the chips. Confirm closes the sheet with that code and the note.
 */
#include "cancel_reason_bottom_sheet.h"

#include "core/frame/flow_row.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

QString cancelReasonLabel(const QWidget *context, const QString &code)
{
    if (code == u"out_of_stock")
        return l10n::reasonOutOfStock(context);
    if (code == u"customer_unreachable")
        return l10n::reasonCustomerUnreachable(context);
    if (code == u"duplicate_order")
        return l10n::reasonDuplicateOrder(context);
    if (code == u"customer_requested")
        return l10n::reasonCustomerRequested(context);
    if (code == u"changed_mind")
        return l10n::reasonChangedMind(context);
    if (code == u"got_gas_elsewhere")
        return l10n::reasonGotGasElsewhere(context);
    if (code == u"wrong_details")
        return l10n::reasonWrongDetails(context);
    if (code == u"taking_too_long")
        return l10n::reasonTakingTooLong(context);
    // "other" has no branch of its own and ends here, as does any unknown code, so a raw code is
    // not shown to the user.
    return l10n::addressOther(context);
}

QStringList CancelReasonBottomSheet::reasonCodes(bool forCustomer)
{
    // Order matters in both lists: the constructor preselects the first entry, "changed_mind" for
    // a customer and "out_of_stock" for a dealer.
    if (forCustomer)
        return {QStringLiteral("changed_mind"), QStringLiteral("got_gas_elsewhere"),
                QStringLiteral("wrong_details"), QStringLiteral("taking_too_long"),
                QStringLiteral("other")};
    return {QStringLiteral("out_of_stock"), QStringLiteral("customer_unreachable"),
            QStringLiteral("duplicate_order"), QStringLiteral("customer_requested"),
            QStringLiteral("other")};
}

// m_codes is declared before m_selected, so it is already filled when first() reads it. first()
// needs a non-empty list, which both branches of reasonCodes() return.
CancelReasonBottomSheet::CancelReasonBottomSheet(bool forCustomer, QWidget *parent)
    : OrderSheetSurface(parent)
    , m_codes(reasonCodes(forCustomer))
    , m_selected(m_codes.first())
{
    column()->addWidget(
        new KitText({.text = l10n::cancelOrder(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *chips = new FlowRow(Spacing::s8);
    for (const QString &code : std::as_const(m_codes)) {
        // The handler keeps its own copy of the code and ignores the chip's new value, leaving
        // select() to decide what each chip shows.
        auto *chip = new CusFilterChip(cancelReasonLabel(this, code), code == m_selected,
                                       [this, code](bool) { select(code); });
        m_chips.push_back(chip);
        chips->add(chip);
    }
    column()->addWidget(chips);
    m_note = new CusTextForm({.label = l10n::noteOptional(this),
                              .hint = l10n::noteOptional(this),
                              .textColor = ColorRole::textPrimary});
    column()->addWidget(m_note);
    m_confirm =
        new CusButton({.label = l10n::confirm(this), .onPressed = [this] {
                           // The code and the note are read at the press, so the result holds
                           // their latest values.
                           VornaSheet::pop(this, CancelReasonResult{.reasonCode = m_selected,
                                                                    .note = m_note->text()});
                       }});
    actions()->addWidget(m_confirm);
    column()->addStretch(1);
}

void CancelReasonBottomSheet::select(const QString &code)
{
    // Exactly one reason stays chosen: a tap on the chosen one keeps it.
    m_selected = code;
    // m_chips and m_codes share indexes because the constructor fills one from the other. Choosing
    // "duplicate_order" in the dealer's list sets the five chips to false, false, true, false,
    // false.
    for (std::size_t index = 0; index < m_chips.size(); ++index)
        m_chips[index]->setValue(m_codes[qsizetype(index)] == code);
}

}  // namespace vorna
