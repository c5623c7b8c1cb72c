/*
 * Shows one quantity field filled from an order line and, on save, hands the parsed number to the
 * opener as the sheet's result. The sheet changes no order itself: correctedLine() combines the
 * original line with the new quantity.
 */
#include "correct_order_bottom_sheet.h"

#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

std::optional<qint64> CorrectOrderBottomSheet::parseQuantity(const QString &text)
{
    bool ok = false;
    // Digits are turned into ASCII first because toLongLong() reads no others. " 12 " gives 12,
    // while an empty text, "12.5" or a number too big for 64 bits clears ok.
    const qint64 qty = toAsciiDigits(text).trimmed().toLongLong(&ok);
    // "0" and "-3" do parse, so they need the second test.
    if (!ok || qty <= 0)
        return std::nullopt;
    return qty;
}

// Builds a new line instead of changing the given one; the prices are copied, not worked out again
// from qty.
OrderLineModel correctedLine(const OrderLineModel &line, qint64 qty)
{
    // The returned brand stays: without it an exchange would lose the cylinder it takes back.
    return {.kind = line.kind,
            .qty = qty,
            .unitPrice = line.unitPrice,
            .lineTotal = line.lineTotal,
            .brandId = line.brandId,
            .brandNameSnapshot = QString(),
            .returnedBrandId = line.returnedBrandId};
}

CorrectOrderBottomSheet::CorrectOrderBottomSheet(const OrderLineModel &line, QWidget *parent)
    : OrderSheetSurface(parent)
{
    column()->addWidget(
        new KitText({.text = l10n::correctOrderTitle(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.text = l10n::correctOrderSub(this),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // A line without a stored brand name gets the plain quantity label as its heading.
    column()->addWidget(new KitText(
        {.text = line.brandNameSnapshot.isEmpty() ? l10n::quantity(this) : line.brandNameSnapshot,
         .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}));
    m_quantity = new CusTextForm({.hint = l10n::quantity(this),
                                  .keyboardType = KeyboardType::number,
                                  .textColor = ColorRole::textPrimary});
    m_quantity->setText(QString::number(line.qty));
    column()->addWidget(m_quantity);
    m_save = new CusButton({.label = l10n::correctOrderSubmit(this), .onPressed = [this] {
                                // The result is popped as a qint64, the type the opener has to
                                // expect.
                                if (const auto qty = parseQuantity(m_quantity->text()))
                                    VornaSheet::pop(this, *qty);
                            }});
    actions()->addWidget(m_save);
    column()->addStretch(1);
}

}  // namespace vorna
