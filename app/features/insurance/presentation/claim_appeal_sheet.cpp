/*
 * Builds the sheet in which a customer writes an appeal: a title, an explanation, a four-line
 * field and one submit button. It sends nothing itself; the text goes back through
 * VornaSheet::pop() to whoever opened the sheet.
 */
#include "claim_appeal_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

ClaimAppealSheet::ClaimAppealSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_field(new CusTextForm({.keyboardType = KeyboardType::multiline,
                               .maxLines = 4,
                               .textColor = ColorRole::textPrimary}))
    , m_submit(new CusButton({.labelKey = &l10n::claimAppealSubmit,
                              .onPressed = [this] {
                                  // The text is read and trimmed at the press. Spaces alone become
                                  // an empty text, which still counts as submitted.
                                  VornaSheet::pop(this, m_field->text().trimmed());
                              }}))
{
    column()->addWidget(new KitText(
        {.key = &l10n::claimFileAppeal,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(new KitText(
        {.key = &l10n::claimAppealBody,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column()->addWidget(m_field);
    actions()->addWidget(m_submit);
    // Label and hint share one text, and both are set here because the field was built without
    // them.
    followLanguage(m_field, [field = m_field] {
        field->setLabel(l10n::claimAppealPlaceholder(field));
        field->setHint(l10n::claimAppealPlaceholder(field));
    });
}

}  // namespace vorna
