/*
 * Lays out one policy as a card: a header with a small label and the status chip, the title, a
 * divider and then label and value rows. Everything is built once in the constructor from the
 * policy, which the card also copies; the values are fixed strings, while the labels are passed as
 * text keys.
 */
#include "policy_card.h"

#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_key_value.h"

#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Gives the calendar day in Kathmandu, which is 5:45 ahead of UTC, so an instant of 18:30 UTC
// already counts as the next day there (00:15). Without an instant the row still appears, with a
// dash as its value.
QString policyDayText(const std::optional<QDateTime> &instant)
{
    return instant ? formatInKathmandu(*instant, QStringLiteral("yMMMd")) : QStringLiteral("-");
}

}  // namespace

// The title and chip are created without a parent and get one when they join the card's layouts
// below. The end date is formatted once, so validToText() returns the same string that the row is
// given.
PolicyCard::PolicyCard(const InsurancePolicyModel &policy, QWidget *parent)
    : QWidget(parent)
    , m_policy(policy)
    , m_title(new KitText({.text = policy.orderNumber.isEmpty() ? policy.brandName
                                                                 : policy.orderNumber,
                           .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_chip(new ClaimChip(policy.active ? TextKey(&l10n::insuranceActive)
                                         : TextKey(&l10n::insuranceExpired),
                           policy.active ? ClaimChip::Tone::success : ClaimChip::Tone::muted))
    , m_validTo(policyDayText(policy.validTo))
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s8);
    // Upper-cased inside the function, after the label has been looked up, so it applies to
    // whatever text the lookup returns. The stretch of 1 gives the label the spare width and
    // leaves the chip at the far end.
    header->addWidget(new KitText({.key = [](const QWidget *c) -> QString {
                                       return l10n::coveredOrderLbl(c).toUpper();
                                   },
                                   .style = TextLook{TextStyleName::xsSemibold,
                                                     ColorRole::textSecondary},
                                   .letterSpacing = 0.6}),
                      1, Qt::AlignVCenter);
    header->addWidget(m_chip, 0, Qt::AlignVCenter);
    card->boxLayout()->addLayout(header);
    card->addWidget(m_title);
    card->addWidget(new KitDivider);
    card->addWidget(new ClaimKeyValue({.label = &l10n::policyNumberLbl, .value = policy.policyNumber}));
    card->addWidget(new ClaimKeyValue({.label = &l10n::validUntilLbl, .value = m_validTo}));
    if (!policy.dealerName.isEmpty()) {
        m_soldBy = new ClaimKeyValue({.label = &l10n::soldByLbl, .value = policy.dealerName});
        card->addWidget(m_soldBy);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

}  // namespace vorna
