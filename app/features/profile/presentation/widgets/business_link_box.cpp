/*
 * Shows the business a customer is linked to, with a button that runs the callback given by the
 * page. The box does not unlink anything itself: the page reports progress through setBusy and the
 * name through setBusinessName. Both store their value and call readTexts, which redraws
 * everything from the stored fields, as a language change does.
 */
#include "business_link_box.h"

#include "profile_card_texts.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLinkBoxPadding = 16;
constexpr int kLinkBoxGap = 12;
constexpr int kLinkBoxIcon = 24;

}  // namespace

BusinessLinkBox::BusinessLinkBox(std::function<void()> onUnlink, QWidget *parent)
    : QWidget(parent)
    , m_onUnlink(std::move(onUnlink))
    , m_title(new KitText({.style = profile_text::title}))
    , m_business(new KitText({.style = profile_text::muted}))
    , m_button(new CusButton({}))
{
    // The child widgets are made without a parent; adding them to the layouts is what gives them
    // one and ties their lifetime to the box.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VornaCard(VornaCard::Direction::column, kLinkBoxPadding);
    card->boxLayout()->setSpacing(kLinkBoxGap);
    outer->addWidget(card);
    // A widget rather than a nested layout, which would keep an earlier height.
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(kLinkBoxGap);
    headRow->addWidget(
        new KitGlyph({.name = QStringLiteral("link")}, kLinkBoxIcon, ColorRole::primaryOnSurface),
        0, Qt::AlignTop);
    headRow->addWidget(m_title, 1);
    card->addWidget(head);
    card->addWidget(m_business);
    card->addWidget(m_button);
    // The button was made with empty arguments and gets its label and its handler only here.
    readTexts();
}

void BusinessLinkBox::setBusinessName(const QString &name)
{
    // Kept in a field because a later language change builds the whole line again.
    m_name = name;
    readTexts();
}

void BusinessLinkBox::setBusy(bool busy)
{
    m_busy = busy;
    readTexts();
}

void BusinessLinkBox::readTexts()
{
    m_title->setText(l10n::youAreLinkedToThisBusiness(this));
    m_business->setText(l10n::businessLabel(this) + QStringLiteral(": ") +
                        (m_name.isEmpty() ? QStringLiteral("—") : m_name));
    // The arguments are set as a whole, so the busy flag goes along each time and a language
    // change during an unlink keeps the busy look. The callback is copied, not moved, as the next
    // call needs it again.
    m_button->setArgs({.label = l10n::unlinkAccount(this),
                       .variant = CusButtonVariant::primary,
                       .busy = m_busy,
                       .onPressed = m_onUnlink});
}

void BusinessLinkBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
