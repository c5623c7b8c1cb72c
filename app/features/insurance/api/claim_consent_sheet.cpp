/*
 * Builds the consent sheet and keeps its tick row, button and flag in step. The row reports a
 * change to setAgreed, which stores the flag, sets the row's tick and enables or disables the
 * button; a press then pops the sheet.
 */
#include "claim_consent_sheet.h"

#include "claim_tick_row.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

ClaimConsentSheet::ClaimConsentSheet(QString documentLabel, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_agree(new ClaimTickRow(&l10n::claimConsentAgree, false, ClaimTickRow::Marker::box,
                               [this](bool agreed) { setAgreed(agreed); }))
    , m_add(new CusButton({.labelKey = &l10n::claimAddFile,
                           .disabled = true,
                           .onPressed = [this] {
                               // Tests the flag at the moment of the press, so true is not
                               // returned without agreement, whatever the button's state.
                               if (m_agreed)
                                   VornaSheet::pop(this, true);
                           }}))
{
    column()->addWidget(new KitText(
        {.key = &l10n::claimConsentTitle,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(new KitText(
        {.text = documentLabel,
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::primaryOnSurface}}));
    column()->addWidget(new KitText(
        {.key = &l10n::claimConsentBody,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column()->addWidget(m_agree);
    actions()->addWidget(m_add);
}

void ClaimConsentSheet::setAgreed(bool agreed)
{
    m_agreed = agreed;
    m_agree->setTicked(agreed);
    // Starts from the current arguments and changes only disabled, so the label and the press
    // handler survive setArgs.
    CusButton::Args args = m_add->args();
    args.disabled = !agreed;
    m_add->setArgs(args);
}

}  // namespace vorna
