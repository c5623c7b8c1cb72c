/*
 * Lays out one tier as a card from a row passed in at construction. The texts hold copies of the
 * row's values, so a changed row needs a new card; the one thing that can change afterwards is
 * whether the button is disabled, through setWriting. The card writes nothing itself: a press runs
 * the callback it was given, and the owner reports the running write back.
 */
#include "admin_tier_card.h"

#include "admin_catalog_card_parts.h"

#include "core/frame/vorna_card.h"
#include "core/network/json_text.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>

namespace vorna {

AdminTierCard::AdminTierCard(const AdminTierRuleRow &row, bool writing,
                             std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
{
    VornaCard *card = catalogCard(this);
    auto *first = new QHBoxLayout;
    // The stretch of 1 gives the name the spare width and pushes the published or draft label to
    // the far edge.
    first->addWidget(new KitText({.text = row.name,
                                  .style = TextLook{TextStyleName::mdSemibold,
                                                    ColorRole::textPrimary}}),
                     1);
    first->addWidget(new KitText(
        {.key = row.isPublished() ? TextKey(&l10n::adminTierPublished) : TextKey(&l10n::adminTierDraft),
         .style = TextLook{TextStyleName::smSemibold,
                           row.isPublished() ? ColorRole::primaryOnSurface : ColorRole::textSecondary}}));
    card->boxLayout()->addLayout(first);
    auto *second = new QHBoxLayout;
    // A copy for the lambda, which can run again after the constructor, when the reference to the
    // row may no longer hold. A value of 500 reads as the label followed by ": 500".
    const qint64 points = row.minPoints;
    second->addWidget(catalogMuted([points](const QWidget *c) -> QString {
                          return l10n::adminTierMinPoints(c) + QStringLiteral(": ") +
                                 QString::number(points);
                      }),
                      1);
    const double rate = row.earnRate;
    second->addWidget(catalogMuted([rate](const QWidget *c) -> QString {
                          return l10n::adminTierEarnRate(c) + QStringLiteral(": ") +
                                 adminEarnRateText(rate);
                      }),
                      1);
    card->boxLayout()->addLayout(second);
    // Without reward text no widget is added, so the card has no blank line above the button.
    if (!row.rewardCopy.isEmpty())
        card->boxLayout()->addWidget(new KitText(
            {.text = row.rewardCopy,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // The label names what a press will do, the opposite of the state shown above: a published
    // tier offers to unpublish.
    m_toggle = new CusButton({.labelKey = row.isPublished() ? TextKey(&l10n::adminTierUnpublishBtn)
                                                            : TextKey(&l10n::adminTierPublishBtn),
                              .outlined = true,
                              .disabled = writing,
                              .onPressed = std::move(onToggle)});
    card->boxLayout()->addWidget(m_toggle);
}

void AdminTierCard::setWriting(bool writing)
{
    // setArgs takes a whole set of arguments, so the current ones are copied and one flag is
    // changed; the label and the callback carry over.
    CusButton::Args args = m_toggle->args();
    args.disabled = writing;
    m_toggle->setArgs(std::move(args));
}

}  // namespace vorna
