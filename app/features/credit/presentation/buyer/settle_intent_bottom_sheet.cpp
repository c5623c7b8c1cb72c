/*
 * Asks for an amount in a field that starts with the balance. The confirm button runs confirm(),
 * which either closes the sheet with the parsed number or shows the hidden error line; editing the
 * field hides that line again.
 */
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
    , m_amount(new CusTextForm({.keyboardType = KeyboardType::number,
                                .onChanged =
                                    [this](const QString &) {
                                        // A refusal lasts until the next edit, after which
                                        // errorText() is empty again.
                                        if (m_error)
                                            m_error->hide();
                                    },
                                .textColor = ColorRole::textPrimary}))
    , m_confirm(new CusButton({.labelKey = &l10n::confirm, .onPressed = [this] { confirm(); }}))
    , m_error(new KitText({.key = &l10n::invalidNumber,
                           .style = TextLook{TextStyleName::smMedium, ColorRole::danger}}))
{
    column()->addWidget(
        new KitText({.key = &l10n::myCreditSettle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.key = &l10n::myCreditSettleSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                     .alignment = Qt::AlignHCenter}));
    column()->addWidget(m_amount);
    column()->addWidget(m_error);
    m_error->hide();
    actions()->addWidget(m_confirm);
    // Plain digits without grouping, so confirm() can parse them unchanged. The balance is not
    // clamped: 1500 can be confirmed as it stands, while 0 or -200 is refused until the customer
    // changes it.
    m_amount->setText(QString::number(balance));
    followLanguage(m_amount, [field = m_amount] {
        field->setLabel(l10n::settleAmountLabel(field));
        field->setHint(l10n::settleAmountLabel(field));
    });
}

void SettleIntentBottomSheet::confirm()
{
    bool whole = false;
    // The flag turns false for a blank field, for "12.5", for "1,200" and for a number beyond 64
    // bits, so these are refused together with 0 and negative amounts.
    const qint64 amount = m_amount->text().trimmed().toLongLong(&whole);
    if (!whole || amount <= 0) {
        m_error->show();
        return;
    }
    VornaSheet::pop(this, amount);
}

QString SettleIntentBottomSheet::errorText() const
{
    // isHidden() looks at the label's own hidden flag, so the answer is right even while the sheet
    // itself is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

}  // namespace vorna
