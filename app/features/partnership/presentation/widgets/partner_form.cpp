/*
 * Collects a shop's pin, name and note and gives them to the page's cubit to send. A pin comes
 * from the lead being edited, the current address or the map picker, and setPin() takes it in each
 * case: it stores the point, refreshes the wording and asks for the waiting count. readTexts()
 * sets what depends on language and pin and ends in follow(), which sets what depends on the
 * cubit's state: banner, error and buttons. The name and note stay in their fields until
 * runSubmit() reads them.
 */
#include "partner_form.h"

#include "features/partnership/api/partner_icon_chip.h"
#include "partner_contact_card.h"

#include "features/partnership/api/address_point.h"
#include "features/partnership/presentation/partner_with_vorna_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_card.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "features/map_picker/api/map_picker_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantList>

namespace vorna {

namespace {

constexpr int kPartnerFormNoteLines = 3;
// The fifth decimal of a degree of latitude is about 1.1 m (111 km / 100,000), fine enough to tell
// one shop from the next.
constexpr int kPartnerFormDecimals = 5;

// Handed to setArgs() as a function rather than called there, so the colour comes from whichever
// theme it is given.
TextStyle partnerBodyStyle(const VornaTheme &theme)
{
    return smRegular(theme.textSecondary);
}

// A tinted row with an icon before its text.
QWidget *tintedRow(const QString &icon, KitText *text)
{
    auto *row = new VornaCard(VornaCard::Direction::row, Spacing::s12);
    row->boxLayout()->setSpacing(Spacing::s12);
    row->boxLayout()->addWidget(new PartnerIconChip({icon}), 0, Qt::AlignTop);
    row->boxLayout()->addWidget(text, 1);
    return row;
}

}  // namespace

// The contact card reads m_args, not args, which has been moved from by then. Its lead phone is
// left empty, so it names the account's phone.
PartnerForm::PartnerForm(Args args, PartnerWithVornaCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_cubit(cubit)
    , m_demandText(new KitText({}))
    , m_shopLocationCaption(new SectionLabel)
    , m_location(new KitText({}))
    , m_locationButton(new CusButton({}))
    , m_notAtShopHint(new KitText({}))
    , m_missingText(new KitText({}))
    , m_shopNameCaption(new SectionLabel)
    , m_shopName(new CusTextForm(
          {.keyboardType = KeyboardType::text, .textColor = ColorRole::textPrimary}))
    , m_noteCaption(new SectionLabel)
    , m_note(new CusTextForm(
          {.keyboardType = KeyboardType::multiline, .maxLines = kPartnerFormNoteLines}))
    , m_contact(new PartnerContactCard({}, m_args.accountPhone, this))
    , m_error(new KitText({}))
    , m_submit(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    // The intro is built for a first request only, so readTexts() and showsIntro() test m_intro
    // before using it.
    if (!isEditing()) {
        m_introTitle = new KitText({});
        m_introBody = new KitText({});
        m_intro = new VornaCard(VornaCard::Direction::column, Spacing::s16);
        auto *introLayout = static_cast<VornaCard *>(m_intro)->boxLayout();
        introLayout->setSpacing(Spacing::s8);
        introLayout->addWidget(new KitGlyph({QStringLiteral("handshake")}, IconSize::s24 * 2,
                                            ColorRole::primaryOnSurface),
                               0, Qt::AlignHCenter);
        introLayout->addWidget(m_introTitle);
        introLayout->addWidget(m_introBody);
        column->addWidget(m_intro);
    }
    m_demand = tintedRow(QStringLiteral("groups"), m_demandText);
    // Stays hidden until follow() sees a count above zero.
    m_demand->hide();
    column->addWidget(m_demand);

    column->addWidget(m_shopLocationCaption);
    auto *pinCard = new VornaCard(VornaCard::Direction::row, Spacing::s12);
    pinCard->boxLayout()->setSpacing(Spacing::s12);
    pinCard->boxLayout()->addWidget(new PartnerIconChip({QStringLiteral("storefront")}), 0,
                                    Qt::AlignTop);
    pinCard->boxLayout()->addWidget(m_location, 1);
    column->addWidget(pinCard);
    column->addWidget(m_locationButton);
    column->addWidget(m_notAtShopHint);
    column->addWidget(m_missingText);
    m_missingText->hide();

    column->addWidget(m_shopNameCaption);
    column->addWidget(m_shopName);
    column->addWidget(m_noteCaption);
    column->addWidget(m_note);
    column->addWidget(m_contact);
    column->addWidget(m_error);
    m_error->hide();
    column->addWidget(m_submit);
    // Cancelling leads back to the status view of the existing lead; a first request has none to
    // return to, so it gets no such button.
    if (isEditing()) {
        m_cancel = new CusButton({});
        column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    // Fills the fields once. Later states and language changes do not touch their text, so what
    // the user has typed survives a failed send.
    if (m_args.lead) {
        m_shopName->setText(m_args.lead->shopName);
        m_note->setText(m_args.lead->note);
    }
    readTexts();
    m_subscription = m_cubit.listen([this](const PartnerWithVornaState &state) { follow(state); });
    follow(m_cubit.state());

    // Comes last because setPin() uses the widgets built above and makes the cubit emit, which
    // reaches this form's own follow(). A lead with only one coordinate counts as having no pin
    // and falls through to the current address; if that yields no point either, the user has to
    // pick one.
    if (m_args.lead && m_args.lead->lat && m_args.lead->lng) {
        setPin(m_args.lead->areaLabel, *m_args.lead->lat, *m_args.lead->lng);
    } else if (const auto point = addressPoint(m_args.currentAddress.locationRaw)) {
        setPin(m_args.currentAddress.location.trimmed(), point->first, point->second);
    }
}

QString PartnerForm::locationText() const
{
    return m_location->text();
}

bool PartnerForm::showsIntro() const
{
    return m_intro && !m_intro->isHidden();
}

bool PartnerForm::showsDemandBanner() const
{
    // isHidden() reports the banner's own flag, as set by follow(); isVisible() would also be
    // false whenever the form itself is off screen.
    return !m_demand->isHidden();
}

QString PartnerForm::demandText() const
{
    return m_demandText->text();
}

bool PartnerForm::showsMissingLocation() const
{
    return !m_missingText->isHidden();
}

QString PartnerForm::errorText() const
{
    // The text keeps its last wording after an error is cleared, so a hidden one has to count as
    // empty.
    return m_error->isHidden() ? QString() : m_error->text();
}

void PartnerForm::setPin(const QString &label, double lat, double lng)
{
    m_lat = lat;
    m_lng = lng;
    // Without a label the coordinates serve as one: 33.5 and 44.25 give "33.50000, 44.25000". The
    // same text is later sent as the area label.
    m_pinLabel = !label.isEmpty() ? label
                                  : QString::number(lat, 'f', kPartnerFormDecimals) + u", " +
                                        QString::number(lng, 'f', kPartnerFormDecimals);
    // Cleared before readTexts(), which shows or hides the warning by this flag.
    m_missingLocation = false;
    readTexts();
    m_cubit.loadWaiting(lat, lng);
}

void PartnerForm::readTexts()
{
    if (m_intro) {
        m_introTitle->setArgs({.text = l10n::partnerIntroTitle(this),
                               .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                               .alignment = Qt::AlignHCenter});
        m_introBody->setArgs({.text = l10n::partnerIntroBody(this),
                              .style = partnerBodyStyle,
                              .alignment = Qt::AlignHCenter});
    }
    m_shopLocationCaption->setText(l10n::partnerShopLocationLbl(this));
    const bool pinned = hasPin();
    // The style function may run after this method has returned, so it captures pinned by value.
    m_location->setArgs({.text = pinned ? m_pinLabel : l10n::partnerLocationNeeded(this),
                         .style = [pinned](const VornaTheme &theme) {
                             return pinned ? smSemibold(theme.textPrimary)
                                           : smRegular(theme.textMuted);
                         }});
    m_locationButton->setArgs(
        {.label = pinned ? l10n::changeLocation(this) : l10n::partnerPickLocationBtn(this),
         .glyph = {QStringLiteral("edit_location_alt")},
         .variant = CusButtonVariant::secondary,
         .outlined = true,
         .onPressed = [this] { launch(changeLocation()); }});
    m_notAtShopHint->setArgs(
        {.text = l10n::partnerNotAtShopHint(this),
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_missingText->setArgs({.text = l10n::partnerLocationNeeded(this),
                            .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    m_missingText->setVisible(m_missingLocation);
    m_shopNameCaption->setText(l10n::partnerShopNameLbl(this));
    m_shopName->setHint(l10n::partnerShopNameLbl(this));
    m_noteCaption->setText(l10n::partnerNoteLbl(this));
    m_note->setHint(l10n::partnerNoteHint(this));
    // The buttons, banner and error get their wording in follow(), so a change of language has to
    // pass through it as well.
    follow(m_cubit.state());
}

void PartnerForm::follow(const PartnerWithVornaState &state)
{
    // No count and a count of zero are treated alike; the banner appears from 1 upwards.
    const qint64 waiting = state.waiting.value_or(0);
    m_demand->setVisible(waiting > 0);
    if (waiting > 0) {
        m_demandText->setArgs(
            {.text = l10n::partnerWaitingNear(this, waiting),
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    }
    m_error->setVisible(state.errorCode.has_value());
    if (state.errorCode) {
        // The state keeps a code rather than a sentence, so the message can be worded anew when
        // the language changes.
        m_error->setArgs({.text = messageCode(*state.errorCode, this),
                          .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    }
    m_submit->setArgs({.label = isEditing() ? l10n::profSaveBtn(this) : l10n::partnerSendBtn(this),
                       .variant = CusButtonVariant::primary,
                       .busy = state.submitting,
                       .onPressed = [this] { submit(); }});
    // Cancelling is disabled during a send, so that the edit is not closed before the outcome is
    // known.
    if (m_cancel) {
        m_cancel->setArgs({.label = l10n::cancel(this),
                           .variant = CusButtonVariant::link,
                           .disabled = state.submitting,
                           .onPressed = [this] { m_cubit.cancelEditing(); }});
    }
}

void PartnerForm::submit()
{
    // Ignores a press that arrives while an earlier send is still running.
    if (m_cubit.state().submitting)
        return;
    // The pin is the one thing required here; name and note may be blank. The flag is set before
    // readTexts(), which shows the warning, and it stays set until setPin() clears it.
    if (!hasPin()) {
        m_missingLocation = true;
        readTexts();
        return;
    }
    // Takes the focus from the field being typed in before the send starts; focusWidget() is null
    // when no child has had it.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    launch(runSubmit());
}

QCoro::Task<void> PartnerForm::runSubmit()
{
    // submit() launches this only once hasPin() holds, and reading m_lat and m_lng without a test
    // below relies on that.
    const Owner owner(this);
    // Success turns the page to the status view, which replaces this form.
    QCoro::Task<bool> sending =
        m_cubit.submit(m_pinLabel, m_note->text(), m_shopName->text(), *m_lat, *m_lng);
    // The result is not needed here, because a failure comes back through errorCode and follow().
    co_await owner.call(std::move(sending));
}

QCoro::Task<void> PartnerForm::changeLocation()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    // Each key is added only when its value is known, so without a pin the map route gets an empty
    // object rather than nulls.
    if (m_lat)
        extra["lat"] = *m_lat;
    if (m_lng)
        extra["lng"] = *m_lng;
    if (!m_pinLabel.isEmpty())
        extra["name"] = m_pinLabel.toStdString();
    const std::optional<MapPick> answer =
        co_await owner.call(navigator->push(kMapRoute, std::move(extra)));
    // Without an answer the present pin, its label and the waiting count stay as they are.
    if (!answer)
        co_return;
    // Trimming turns a blank name into an empty one, for which setPin() shows the coordinates
    // instead.
    setPin(answer->text.trimmed(), answer->latitude, answer->longitude);
}

void PartnerForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
