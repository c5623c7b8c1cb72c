/*
 * Fills a confirmation sheet with a title, a centred summary of the name, trips and amount, and a
 * single button.
 */
#include "settle_bottom_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

SettleBottomSheet::SettleBottomSheet(const QString &name, qint64 trips, qint64 amount,
                                     QWidget *parent)
    : OrderSheetSurface(parent)
{
    column()->addWidget(
        new KitText({.text = l10n::settleWithStaff(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(new KitText(
        {.text = l10n::settleSummary(this, name, trips, amount), .alignment = Qt::AlignHCenter}));
    // The sheet only reports the answer: a press closes it with true, and the settlement itself is
    // up to whoever opened it.
    m_confirm = new CusButton(
        {.label = l10n::confirm(this), .onPressed = [this] { VornaSheet::pop(this, true); }});
    actions()->addWidget(m_confirm);
    column()->addStretch(1);
}

}  // namespace vorna
