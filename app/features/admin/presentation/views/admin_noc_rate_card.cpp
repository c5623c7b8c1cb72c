/*
 * Builds the card of one rate and reports edits and saves through two callbacks, without storing
 * anything itself. Typed text goes to onEdit as it stands, while the button passes the trimmed
 * text to onSave. The owning page feeds the state of the write back through setWriting.
 */
#include "admin_noc_rate_card.h"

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

AdminNocRateCard::AdminNocRateCard(const AdminNocRateRow &row, const QString &source,
                                   bool writing, std::function<void(const QString &)> onEdit,
                                   std::function<void(const QString &)> onSave, QWidget *parent)
    : QWidget(parent)
    , m_id(row.id)
{
    VornaCard *card = catalogCard(this);
    auto *first = new QHBoxLayout;
    first->addWidget(new KitText({.text = row.district,
                                  .style = TextLook{TextStyleName::mdSemibold,
                                                    ColorRole::textPrimary}}),
                     1);
    first->addWidget(new KitText({.text = QStringLiteral("Rs. ") + QString::number(row.maxPrice),
                                  .style = TextLook{TextStyleName::mdSemibold,
                                                    ColorRole::textPrimary}}));
    card->boxLayout()->addLayout(first);
    // The date is copied for the label function, which may run again after the constructor's
    // reference to the row has ended. A rate without a date shows a dash.
    const std::optional<QDateTime> from = row.effectiveFrom;
    card->boxLayout()->addWidget(catalogMuted([from](const QWidget *c) -> QString {
        return l10n::adminNocEffectiveFrom(c) + QStringLiteral(": ") +
               (from ? formatInKathmandu(*from, QStringLiteral("yMMMd")) : QStringLiteral("—"));
    }));
    m_source = new CusTextForm({.onChanged = std::move(onEdit), .textColor = ColorRole::textPrimary});
    // The starting text comes from the caller and not from row.source, because the page may hold
    // an unsaved version.
    m_source->setText(source);
    followLanguage(m_source, [field = m_source] { field->setHint(l10n::adminNocRateSourceLbl(field)); });
    card->boxLayout()->addWidget(m_source);
    m_save = new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn,
                            .outlined = true,
                            .busy = writing,
                            .onPressed = [this, onSave = std::move(onSave)] {
                                // Reads the field at the moment of the press, so the latest text
                                // is sent; trimming turns " Gazette " into "Gazette".
                                onSave(m_source->text().trimmed());
                            }});
    card->boxLayout()->addWidget(m_save);
}

// Changes only the button's busy mark, so the card need not be rebuilt and the text being typed
// stays in the field.
void AdminNocRateCard::setWriting(bool writing)
{
    CusButton::Args args = m_save->args();
    args.busy = writing;
    m_save->setArgs(std::move(args));
}

}  // namespace vorna
