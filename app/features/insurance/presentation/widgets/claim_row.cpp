/*
 * Builds one tappable card for a claim, all of it in the constructor: the number above the
 * incident and amount, the stage chip beside them, an ink well around the lot and a card around
 * that. The row keeps its own copy of the claim. The subtitle and the stage label are handed over
 * as functions of a widget, so their wording is worked out when they are called and not fixed
 * here.
 */
#include "claim_row.h"

#include "features/insurance/api/claim_amount_text.h"
#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_labels.h"

#include "core/frame/fit_row.h"
#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

ClaimRow::ClaimRow(const ClaimSummaryModel &claim, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_claim(claim)
{
    // Copies for the label functions below: those outlive this constructor, so they must not
    // capture the claim reference.
    const QString incident = claim.incidentType;
    const qint64 amount = claim.amountClaimed;
    const QString stage = claim.stage;
    m_subtitle =
        new KitText({.key = [incident, amount](const QWidget *c) -> QString {
                         return claimIncidentLabel(c, incident) + QStringLiteral(" · ") +
                                claimAmountText(c, amount);
                     },
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    // The tone follows isRejected() alone; a claim that is not rejected gets the accent tone
    // whatever its stage.
    m_chip = new ClaimChip([stage](const QWidget *c) { return claimStageLabel(c, stage); },
                           claim.isRejected() ? ClaimChip::Tone::danger : ClaimChip::Tone::accent);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
    row->setSpacing(Spacing::s12);
    auto *textBox = new QWidget;
    auto *texts = new QVBoxLayout(textBox);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s4);
    // Needs a name because it is used twice: as the first line of the text box and in the FitRow's
    // list of texts to keep whole.
    auto *number =
        new KitText({.text = claim.claimNumber,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    texts->addWidget(number);
    texts->addWidget(m_subtitle);
    // The claim number and amount whole: the chip goes under them where they do not fit
    // beside it.
    row->addWidget(new FitRow({.lead = textBox,
                               .trail = m_chip,
                               .whole = {number, m_subtitle},
                               .spacing = Spacing::s12}),
                   1);
    m_ink =
        new VornaInkWell({.onTap = std::move(onTap), .borderRadius = VornaCard::radius}, content);
    // The tap target is named by the claim number only; the incident, amount and stage are not
    // part of this name.
    m_ink->setAccessibleName(claim.claimNumber);
    auto *card = new VornaCard;
    card->addWidget(m_ink);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

}  // namespace vorna
