#include "settle_intent_bottom_sheet.h"

#include "core/text/text_look.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

SettleIntentBottomSheet::SettleIntentBottomSheet(qint64 balance, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_amount(new CusTextForm(
          {.keyboardType = KeyboardType::number, .textColor = ColorRole::textPrimary}))
    , m_confirm(new CusButton({.labelKey = &l10n::confirm, .onPressed = [this] { confirm(); }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::myCreditSettle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.key = &l10n::myCreditSettleSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column()->addWidget(m_amount);
    actions()->addWidget(m_confirm);
    m_amount->setText(QString::number(balance));
    followLanguage(m_amount, [field = m_amount] {
        field->setLabel(l10n::settleAmountLabel(field));
        field->setHint(l10n::settleAmountLabel(field));
    });
}

void SettleIntentBottomSheet::confirm()
{
    bool whole = false;
    const qint64 amount = m_amount->text().trimmed().toLongLong(&whole);
    if (!whole || amount <= 0)
        return;
    VornaSheet::pop(this, amount);
}

}  // namespace vorna
