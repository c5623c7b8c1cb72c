/*
 * Turns one brand, tier or NOC rate row into a card widget and reports what the user does through
 * the callbacks the caller hands in. Each constructor copies the values it needs out of the row,
 * since its labels and handlers can run long after the row reference has gone. No card sends a
 * write or updates its own row data: the caller does the write, calls setWriting around it, and
 * builds a new card when the stored values change. The three cards share the frame from
 * catalogCard and the quiet text from catalogMuted.
 */
#include "admin_catalog_rows.h"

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

namespace {

// Installs the owner's only layout, so call it once per widget and before anything else sets a
// layout there. The caller puts its content into the returned card's boxLayout(), not into the
// owner.
VornaCard *catalogCard(QWidget *owner)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14, owner);
    card->boxLayout()->setSpacing(Spacing::s6);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    return card;
}

// Takes a key instead of finished text, so a caller can also pass a lambda that joins a translated
// label with a value for the widget it is given.
KitText *catalogMuted(TextKey key)
{
    return new KitText(
        {.key = std::move(key), .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
}

}  // namespace

QString adminBrandSizeText(double sizeKg)
{
    // The 'g' format drops trailing zeros and 15 significant digits hide the binary rounding of a
    // double, so 5.0 gives "5 kg" and 14.2 gives "14.2 kg".
    return QString::number(sizeKg, 'g', 15) + QStringLiteral(" kg");
}

QString adminEarnRateText(double earnRate)
{
    // A double inside a JSON value is written with its decimal point, whereas QString::number
    // would turn 1.0 into "1".
    return jsonText(nlohmann::ordered_json(earnRate)) + u'x';
}

AdminBrandCard::AdminBrandCard(const AdminBrandRow &row, bool writing,
                               std::function<void(bool)> onSwitch, QWidget *parent)
    : QWidget(parent)
{
    VornaCard *card = catalogCard(this);
    auto *line = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(new KitText(
        {.text = row.name, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    // A brand without a size gets no second line, instead of a blank or zero one.
    if (row.sizeKg)
        texts->addWidget(new KitText({.text = adminBrandSizeText(*row.sizeKg),
                                      .style = TextLook{TextStyleName::smRegular,
                                                        ColorRole::textSecondary}}));
    line->addLayout(texts, 1);
    // Copied because the handler below outlives the row reference.
    const bool stored = row.isActive;
    m_switch = new CusAdaptiveSwitch(
        stored,
        [this, stored, onSwitch = std::move(onSwitch)](bool value) {
            // The switch shows what is stored until the reload after the write brings it.
            m_switch->setValue(stored);
            // Passes on the value asked for, not the stored one: with stored true, a flip puts the
            // switch back to true and then calls onSwitch(false).
            onSwitch(value);
        },
        writing);
    // The switch has no text of its own, so the brand's name tells assistive tools which brand it
    // belongs to.
    m_switch->setAccessibleName(row.name);
    line->addWidget(m_switch);
    card->boxLayout()->addLayout(line);
}

void AdminBrandCard::setWriting(bool writing)
{
    m_switch->setDisabled(writing);
}

// Whether the tier is published is read once, here: the state text, its colour and the button's
// label all come from it, so a changed state needs a new card.
AdminTierCard::AdminTierCard(const AdminTierRuleRow &row, bool writing,
                             std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
{
    VornaCard *card = catalogCard(this);
    auto *first = new QHBoxLayout;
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
    // Taken by value into the lambda, which may build its text again after the row has gone.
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
    // An empty reward adds no line, so the button follows the rates directly.
    if (!row.rewardCopy.isEmpty())
        card->boxLayout()->addWidget(new KitText(
            {.text = row.rewardCopy,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_toggle = new CusButton({.labelKey = row.isPublished() ? TextKey(&l10n::adminTierUnpublishBtn)
                                                            : TextKey(&l10n::adminTierPublishBtn),
                              .outlined = true,
                              .disabled = writing,
                              .onPressed = std::move(onToggle)});
    card->boxLayout()->addWidget(m_toggle);
}

void AdminTierCard::setWriting(bool writing)
{
    // The button is configured as a whole, so its current arguments are copied and one flag
    // changed; building new ones would lose the label and the handler.
    CusButton::Args args = m_toggle->args();
    args.disabled = writing;
    m_toggle->setArgs(std::move(args));
}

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
    const std::optional<QDateTime> from = row.effectiveFrom;
    card->boxLayout()->addWidget(catalogMuted([from](const QWidget *c) -> QString {
        // A rate without a date still keeps its line and shows a dash; a date is formatted in
        // Kathmandu time.
        return l10n::adminNocEffectiveFrom(c) + QStringLiteral(": ") +
               (from ? formatInKathmandu(*from, QStringLiteral("yMMMd")) : QStringLiteral("—"));
    }));
    m_source = new CusTextForm({.onChanged = std::move(onEdit), .textColor = ColorRole::textPrimary});
    m_source->setText(source);
    followLanguage(m_source, [field = m_source] { field->setHint(l10n::adminNocRateSourceLbl(field)); });
    card->boxLayout()->addWidget(m_source);
    m_save = new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn,
                            .outlined = true,
                            .busy = writing,
                            .onPressed = [this, onSave = std::move(onSave)] {
                                // Reads the field at the moment of the press, so the latest text
                                // is saved. A text of spaces only arrives as an empty string,
                                // which the receiver has to handle.
                                onSave(m_source->text().trimmed());
                            }});
    card->boxLayout()->addWidget(m_save);
}

// Touches the button alone: the source field can still be edited while the write runs.
void AdminNocRateCard::setWriting(bool writing)
{
    CusButton::Args args = m_save->args();
    args.busy = writing;
    m_save->setArgs(std::move(args));
}

}  // namespace vorna
