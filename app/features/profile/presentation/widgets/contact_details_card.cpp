/*
 * Shows the account's phone and email, each with a button that opens the page for changing it. The
 * value that page returns is put into a copy of the account and handed to the update callback. The
 * card does not change its own m_me at that point: the new value appears once setMe is called with
 * the updated account.
 */
#include "contact_details_card.h"

#include "profile_card_texts.h"

#include "features/profile/api/profile_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/fit_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The value and its action side by side while the value's words fit beside it; else the
// action under the value, so that a phone number is never cut.
QWidget *valueRow(KitText *value, QWidget *action)
{
    return new FitRow({.lead = value, .trail = action, .whole = {value}});
}

}  // namespace

// The buttons start without a label, since the email button's wording depends on the account;
// readTexts sets both. Their taps go through launch because a plain callback cannot await the
// coroutine.
ContactDetailsCard::ContactDetailsCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_title(new KitText({.style = profile_text::title}))
    , m_phoneLabel(new SectionLabel)
    , m_phone(new KitText({.style = profile_text::body}))
    , m_changePhone(new VornaTextButton(QString(), [this] { launch(changePhone()); }))
    , m_emailLabel(new SectionLabel)
    , m_email(new KitText({.style = profile_text::body}))
    , m_changeEmail(new VornaTextButton(QString(), [this] { launch(changeEmail()); }))
{
    auto *card = new VornaCard(VornaCard::Direction::column, 16);
    card->boxLayout()->setSpacing(8);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    // layout() is the column installed on the card by the line before.
    layout()->addWidget(card);
    card->addWidget(m_title);
    card->addWidget(m_phoneLabel);
    card->addWidget(valueRow(m_phone, m_changePhone));
    card->addWidget(m_emailLabel);
    card->addWidget(valueRow(m_email, m_changeEmail));
    readTexts();
}

void ContactDetailsCard::setMe(const MeResponseModel &me)
{
    m_me = me;
    readTexts();
}

QCoro::Task<void> ContactDetailsCard::changePhone()
{
    // The card may be destroyed while the pushed page is open. Waiting through the owner keeps the
    // code after the wait, which uses members, from running in that case.
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const std::optional<QString> phone = co_await owner.call(navigator->push(kPhoneChangeRoute));
    // No value means the page gave no new number, and nothing is reported. The callback is tested
    // too, as calling an empty std::function throws. The copy is made from m_me after the wait, so
    // an account set in the meantime is not overwritten by an older one.
    if (phone && m_onUpdated)
        m_onUpdated(m_me.copyWith({.phone = *phone}));
}

QCoro::Task<void> ContactDetailsCard::changeEmail()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    // Unlike the phone route, this one is given the current value, which is an empty text when no
    // email is set.
    const std::optional<QString> email =
        co_await owner.call(navigator->push(kEmailChangeRoute, m_me.email));
    if (email && m_onUpdated)
        m_onUpdated(m_me.copyWith({.email = *email}));
}

void ContactDetailsCard::readTexts()
{
    m_title->setText(l10n::contactDetailsTitle(this));
    m_phoneLabel->setText(l10n::customerPhoneLbl(this));
    m_phone->setText(m_me.phone);
    m_changePhone->setLabel(l10n::nocReplaceBtn(this));
    m_emailLabel->setText(l10n::emailLbl(this));
    // One flag decides both the text and the button: without an email the muted "not set" text
    // goes with the add label, otherwise the address goes with the replace label.
    const bool hasEmail = !m_me.email.isEmpty();
    // A long address ends in an ellipsis where it is wider than the card.
    m_email->setArgs(
        hasEmail ? KitText::Args{.text = m_me.email, .style = profile_text::body}
                 : KitText::Args{.text = l10n::emailNotSet(this), .style = profile_text::muted});
    m_changeEmail->setLabel(hasEmail ? l10n::nocReplaceBtn(this) : l10n::addSign(this));
}

void ContactDetailsCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
