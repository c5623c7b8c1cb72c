/*
 * Shows which phone will be called about a request and offers a tappable row to the support chat.
 * The constructor lays out empty texts, then readTexts() fills in the wording; a language change
 * runs readTexts() again, so the two cannot drift apart. A tap on the row runs openSupport(),
 * which pushes the support route.
 */
#include "partner_contact_card.h"

#include "features/partnership/api/partner_icon_chip.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// Settles the phone once, for the card's whole life. A blank lead phone gives way to the
// account's, and either is trimmed: "  " with " 555 " gives "555", and two blank ones leave
// m_phone empty.
PartnerContactCard::PartnerContactCard(QString phone, QString accountPhone, QWidget *parent)
    : QWidget(parent)
    , m_phone(phone.trimmed().isEmpty() ? accountPhone.trimmed() : phone.trimmed())
    , m_callNote(new KitText({}))
    , m_supportNote(new KitText({}))
    , m_supportLabel(new KitText({}))
    , m_supportRow(nullptr)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s12);
    auto *top = new QHBoxLayout;
    top->setSpacing(Spacing::s12);
    // Aligned to the top so that the chip stays level with the first line when the notes wrap.
    top->addWidget(new PartnerIconChip({QStringLiteral("call")}), 0, Qt::AlignTop);
    auto *notes = new QVBoxLayout;
    notes->setSpacing(Spacing::s4);
    notes->addWidget(m_callNote);
    notes->addWidget(m_supportNote);
    top->addLayout(notes, 1);
    card->boxLayout()->addLayout(top);
    auto *divider = new KitDivider;
    card->addWidget(divider);

    auto *rowContent = new QWidget;
    auto *row = new QHBoxLayout(rowContent);
    row->setContentsMargins(Spacing::s4, Spacing::s8, Spacing::s4, Spacing::s8);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph({QStringLiteral("support_agent")}, IconSize::s22,
                                ColorRole::primaryOnSurface));
    // The stretch gives the label the spare width, which pushes the chevron to the far edge.
    row->addWidget(m_supportLabel, 1);
    row->addWidget(
        new KitGlyph({QStringLiteral("chevron_right")}, IconSize::s20, ColorRole::textMuted));
    m_supportRow = new VornaInkWell(
        {.onTap = [this] { launch(openSupport()); }, .borderRadius = Radius::r10}, rowContent);
    card->addWidget(m_supportRow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Must come after the row is made, because readTexts() also sets the name of m_supportRow,
    // which is null until then.
    readTexts();
}

QString PartnerContactCard::callNote() const
{
    return m_callNote->text();
}

void PartnerContactCard::readTexts()
{
    // Without a phone a different sentence is used, so the note has no gap where the number would
    // be.
    m_callNote->setArgs({.text = m_phone.isEmpty() ? l10n::partnerCallNoteNoPhone(this)
                                                   : l10n::partnerCallNote(this, m_phone),
                         .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    m_supportNote->setArgs({.text = l10n::partnerSupportNote(this),
                            .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_supportLabel->setArgs({.text = l10n::chatWithSupportBtn(this),
                             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    // Gives screen readers the row's visible label as its name. It is read back from the label, so
    // it must follow that label's setArgs().
    m_supportRow->setAccessibleName(m_supportLabel->text());
}

QCoro::Task<void> PartnerContactCard::openSupport()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    // Outside a navigator the tap does nothing.
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kSupportRoute));
}

void PartnerContactCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
