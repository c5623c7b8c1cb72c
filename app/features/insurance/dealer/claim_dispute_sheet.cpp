/*
 * Builds the sheet in which a dealer says why a claim is not theirs: a title, a three-line field,
 * and Cancel beside Confirm. The answer leaves through VornaSheet::pop(), and the caller tells the
 * two endings apart by whether a text came with it.
 */
#include "claim_dispute_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

ClaimDisputeSheet::ClaimDisputeSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_field(new CusTextForm({.keyboardType = KeyboardType::multiline,
                               .maxLines = 3,
                               .textColor = ColorRole::textPrimary}))
    , m_confirm(new CusButton({.labelKey = &l10n::confirm, .onPressed = [this] {
                                   // The field is read at the press, not before. " not ours "
                                   // closes with "not ours", and spaces alone close with an empty
                                   // text.
                                   VornaSheet::pop(this, m_field->text().trimmed());
                               }}))
    , m_cancel(new CusButton({.labelKey = &l10n::cancel,
                              .outlined = true,
                              .onPressed = [this] { VornaSheet::pop(this); }}))
{
    column()->addWidget(new KitText(
        {.key = &l10n::bizClaimDisputeBtn,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    // Equal stretch gives both buttons the same share of the row.
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
    actions()->addLayout(row);
    followLanguage(m_field, [field = m_field] {
        field->setLabel(l10n::bizClaimDisputeNoteHint(field));
        field->setHint(l10n::bizClaimDisputeNoteHint(field));
    });
}

}  // namespace vorna
