/*
 * Builds the card frame and the muted line that catalog cards share, and formats brand sizes and
 * earn rates as text.
 */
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

VornaCard *catalogCard(QWidget *owner)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14, owner);
    card->boxLayout()->setSpacing(Spacing::s6);
    // The layout installs itself on owner, which must not have one yet, because a Qt widget takes
    // only one.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    return card;
}

KitText *catalogMuted(TextKey key)
{
    return new KitText(
        {.key = std::move(key), .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
}


QString adminBrandSizeText(double sizeKg)
{
    // Fifteen digits give 14.2 back as "14.2"; seventeen would show "14.199999999999999".
    return QString::number(sizeKg, 'g', 15) + QStringLiteral(" kg");
}

QString adminEarnRateText(double earnRate)
{
    // JSON text keeps the ".0" of a whole double, where QString::number would turn 1.0 into "1".
    return jsonText(nlohmann::ordered_json(earnRate)) + u'x';
}

}  // namespace vorna
