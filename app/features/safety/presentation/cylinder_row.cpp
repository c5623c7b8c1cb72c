/*
 * Shows one saved cylinder as a card with its name, stamp line, status pill and remove button. The
 * due date and status are worked out once, in the constructor, from the day the caller passes in,
 * and the texts and the pill both use them. The row does not touch the stored list: its button
 * only runs the callback it was given, and the owner has to rebuild the rows.
 */
#include "cylinder_row.h"

#include "features/insurance/api/claim_chip.h"

#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QLocale>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCylinderRowPadding = 12;
constexpr int kCylinderGlyphSize = 22;

// The label and stampLine() share this helper, so they cannot differ. Quarter "B", year "27" and a
// due date in June 2027 give "B·27" after the first label and "Jun 2027" after the second.
QString stampLineOf(const QWidget *context, const MyCylinderModel &cylinder, const QDate &due)
{
    // The locale is named outright so that the month name follows the app's language and not the
    // default locale.
    const QLocale locale(isNepali(context) ? QStringLiteral("ne") : QStringLiteral("en"));
    return l10n::myCylinderStampLabel(context) + QStringLiteral(": ") + cylinder.quarter +
           QStringLiteral("·") + cylinder.year + QStringLiteral(" · ") +
           l10n::myCylinderValidUntilLabel(context) + u' ' +
           locale.toString(due, QStringLiteral("MMM yyyy"));
}

// There is no default case, so a compiler can warn about a status that is not handled; active
// leaves the switch for the final return.
TextKey statusKey(MyCylinderStatus status)
{
    switch (status) {
    case MyCylinderStatus::soon:
        return &l10n::myCylinderStatusSoon;
    case MyCylinderStatus::expired:
        return &l10n::myCylinderStatusExpired;
    case MyCylinderStatus::active:
        break;
    }
    return &l10n::adminRewardVideoActiveLbl;
}

// Has the same shape as statusKey(); a new status needs a case in both, or its text and colour
// fall back to those of active.
ClaimChip::Tone statusTone(MyCylinderStatus status)
{
    switch (status) {
    case MyCylinderStatus::soon:
        return ClaimChip::Tone::accent;
    case MyCylinderStatus::expired:
        return ClaimChip::Tone::danger;
    case MyCylinderStatus::active:
        break;
    }
    return ClaimChip::Tone::success;
}

}  // namespace

// Members are set up in the order the header declares them. m_status is computed from m_due, so
// m_due must stay declared before it.
CylinderRow::CylinderRow(const MyCylinderModel &cylinder, const QDate &today,
                         std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_card(new VornaCard(VornaCard::Direction::row, kCylinderRowPadding))
    , m_cylinder(cylinder)
    , m_due(cylinderExpiryDate(cylinder.quarter, cylinder.year, today))
    , m_status(cylinderStatus(m_due, today))
    , m_remove(new VornaIconButton({.icon = VornaIcon{QStringLiteral("close")},
                                    .iconSize = 18,
                                    .color = ColorRole::textSecondary,
                                    .onTap = std::move(onRemove)}))
{
    auto *cardHolder = new QVBoxLayout(this);
    cardHolder->setContentsMargins(0, 0, 0, 0);
    cardHolder->addWidget(m_card);
    m_card->boxLayout()->setSpacing(Spacing::s12);
    m_card->addWidget(new KitGlyph(VornaIcon{QStringLiteral("shield")}, kCylinderGlyphSize,
                           ColorRole::primaryOnSurface));
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(new KitText({.text = m_cylinder.brandName + QStringLiteral(" · ") +
                                           m_cylinder.nickname,
                                   .style = TextLook{TextStyleName::smSemibold,
                                                     ColorRole::textPrimary}}));
    // The function holds copies of the cylinder and the date, so it does not depend on the row
    // when the text is built again.
    column->addWidget(new KitText(
        {.key = [cylinder = m_cylinder, due = m_due](const QWidget *context) -> QString {
             return stampLineOf(context, cylinder, due);
         },
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    column->addWidget(new ClaimChip(statusKey(m_status), statusTone(m_status)), 0, Qt::AlignLeft);
    m_card->addWidget(texts, 1);
    m_card->addWidget(m_remove);
    followLanguage(m_remove, [remove = m_remove] {
        remove->setLabel(l10n::adminRewardVideoDeleteBtn(remove));
    });
}

QString CylinderRow::stampLine() const
{
    return stampLineOf(this, m_cylinder, m_due);
}

}  // namespace vorna
