/*
 * Lays out a heading, a short explanation, a field of up to four lines and a submit button, and
 * hands what was typed back through VornaSheet::pop. Nothing is sent from here; whoever opened the
 * sheet gets the text.
 */
#include "raise_dispute_bottom_sheet.h"

#include "core/text/text_look.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

RaiseDisputeBottomSheet::RaiseDisputeBottomSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_field(new CusTextForm({.keyboardType = KeyboardType::multiline,
                               .maxLines = 4,
                               .textColor = ColorRole::textPrimary}))
    , m_submit(new CusButton({.labelKey = &l10n::submitDispute, .onPressed = [this] { submit(); }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::raiseDispute,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.key = &l10n::raiseDisputeBody,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                     .alignment = Qt::AlignHCenter}));
    column()->addWidget(m_field);
    actions()->addWidget(m_submit);
    // Label and hint carry the same text, so both are set together whenever the language is
    // applied.
    followLanguage(m_field, [field = m_field] {
        field->setLabel(l10n::disputePlaceholder(field));
        field->setHint(l10n::disputePlaceholder(field));
    });
}

void RaiseDisputeBottomSheet::submit()
{
    // Trimmed before the check, so spaces and line breaks alone leave the sheet open, while "
    // wrong bill " closes it with "wrong bill".
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        return;
    VornaSheet::pop(this, text);
}

}  // namespace vorna
