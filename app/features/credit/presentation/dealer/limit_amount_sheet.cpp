/*
 * Asks for one amount and closes with it. Save pops the sheet with the limit as a qint64, while
 * Cancel pops it without a value, which is how the opener tells the two apart.
 */
#include "limit_amount_sheet.h"

#include "core/text/text_look.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

LimitAmountSheet::LimitAmountSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_field(new CusTextForm(
          {.keyboardType = KeyboardType::number, .textColor = ColorRole::textPrimary}))
    , m_save(new CusButton(
          {.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] { save(); }}))
    , m_cancel(new CusButton({.labelKey = &l10n::cancel,
                              .variant = CusButtonVariant::secondary,
                              .onPressed = [this] { VornaSheet::pop(this); }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::editLimitTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_field);
    actions()->addWidget(m_save);
    actions()->addWidget(m_cancel);
    // Label and hint are plain strings and not text keys, so they are set through followLanguage()
    // to keep them translated.
    followLanguage(m_field, [field = m_field] {
        field->setLabel(l10n::openAccountLimitLabel(field));
        field->setHint(l10n::openAccountLimitLabel(field));
    });
}

void LimitAmountSheet::save()
{
    bool whole = false;
    const qint64 limit = m_field->text().trimmed().toLongLong(&whole);
    // The flag is false for empty text, for "12.5" and for a number too large for qint64. Those,
    // and 0 or less, leave the sheet open.
    if (!whole || limit <= 0)
        return;
    VornaSheet::pop(this, limit);
}

}  // namespace vorna
