/*
 * Shows a support contact as two buttons, starting before the contact is known: the constructor
 * lays out the sheet and starts load(), which settles the contact and then refreshes the buttons.
 * Whatever depends on the language or on the contact is set in readTexts(), which runs at
 * construction, after loading and on a language change. It therefore has to work with m_contact
 * still empty. A tap starts a separate coroutine that opens a link.
 */
#include "trouble_signing_in_sheet.h"

#include "features/app_version/api/platform_config_repository.h"
#include "features/auth/data/sign_in_settings.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/openers/link_scope.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTroublePadding = 24;
constexpr int kTroubleGap = 12;
constexpr int kTroubleIcon = 40;
constexpr int kTroubleBodyWidth = 260;

// Both parameters are taken by value so that the coroutine frame owns them; the temporaries of the
// click handler are gone by the time a suspended launch resumes.
QCoro::Task<void> openQuietly(QString url, LinkScope scope)
{
    try {
        co_await launchLink(std::move(url), LaunchMode::externalApplication, std::move(scope));
    } catch (...) {
        // A link the platform cannot open does nothing.
    }
}

}  // namespace

TroubleSigningInSheet::TroubleSigningInSheet(QWidget *parent)
    : VornaSheetBody(
          {.margins = {kTroublePadding, kTroublePadding, kTroublePadding, kTroublePadding},
           .spacing = kTroubleGap,
           .actionsGap = kTroubleGap,
           .actionsSpacing = kTroubleGap},
          parent)
    , m_title(new KitText({}))
    , m_body(new KitText({}))
    , m_call(new CusButton({}))
    , m_whatsApp(new CusButton({}))
    , m_close(new CusButton({}))
{
    QVBoxLayout *layout = column();
    layout->addWidget(new KitGlyph(VornaIcon{QStringLiteral("support_agent")}, kTroubleIcon,
                                   ColorRole::primaryOnSurface),
                      0, Qt::AlignHCenter);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_body->setMaximumWidth(kTroubleBodyWidth);
    layout->addWidget(m_title);
    layout->addWidget(m_body, 0, Qt::AlignHCenter);
    actions()->addWidget(m_call);
    actions()->addWidget(m_whatsApp);
    actions()->addWidget(m_close, 0, Qt::AlignHCenter);
    // Runs before load() so that the labels are there, and both contact buttons disabled, while
    // the fetch is pending.
    readTexts();
    launch(load());
}

QString TroubleSigningInSheet::whatsAppAddress(const QString &number)
{
    QString digits;
    for (const QChar character : number) {
        if (character.isDigit() && character.unicode() < 128)
            digits += character;
    }
    return QStringLiteral("https://wa.me/") + digits;
}

void TroubleSigningInSheet::readTexts()
{
    m_title->setArgs({.text = l10n::troubleSigningIn(this),
                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                      .alignment = Qt::AlignHCenter});
    m_body->setArgs({.text = l10n::troubleSigningInBody(this),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                     .alignment = Qt::AlignHCenter});
    // An unknown contact and a missing channel both end up as an empty text here, which disables
    // the button concerned. Each handler below captures its own copy of the number, so a new
    // contact takes effect only through another call of this method.
    const QString phone = m_contact ? m_contact->phone : QString();
    const QString whatsapp = m_contact ? m_contact->whatsapp : QString();
    m_call->setArgs(
        {.label = l10n::callSupport(this), .disabled = phone.isEmpty(), .onPressed = [phone] {
             launch(openQuietly(QStringLiteral("tel:") + phone, LinkScope::phone()));
         }});
    m_whatsApp->setArgs({.label = l10n::chatOnWhatsApp(this),
                         .variant = CusButtonVariant::secondary,
                         .outlined = true,
                         .disabled = whatsapp.isEmpty(),
                         .onPressed = [whatsapp] {
                             // The scope repeats the scheme and host that whatsAppAddress()
                             // builds; change them together.
                             launch(openQuietly(whatsAppAddress(whatsapp),
                                                LinkScope{.schemes = {QStringLiteral("https")},
                                                          .host = QStringLiteral("wa.me"),
                                                          .pathPrefix = {}}));
                         }});
    m_close->setArgs({.label = l10n::close(this),
                      .variant = CusButtonVariant::link,
                      .onPressed = [this] { VornaSheet::pop(this); }});
}

QCoro::Task<void> TroubleSigningInSheet::load()
{
    const Owner owner(this);
    const PlatformConfigRepository repository = PlatformConfigRepository().ownedBy(owner);
    QCoro::Task<std::optional<PlatformShellConfigModel>> fetch = repository.fetchPublic();
    const std::optional<PlatformShellConfigModel> config = co_await owner.call(std::move(fetch));
    // The fallback replaces the contact as a whole, not channel by channel: a configuration with
    // only a phone keeps the WhatsApp button disabled. An empty result of the fetch takes the same
    // branch as a configuration without channels.
    if (config && config->support.hasAnyChannel()) {
        m_contact = Contact{.phone = config->support.phone, .whatsapp = config->support.whatsapp};
    } else {
        const QString fallback = SignInSettings::supportPhone();
        // One number serves both channels. If it is empty, the contact is set but both buttons
        // stay disabled.
        m_contact = Contact{.phone = fallback, .whatsapp = fallback};
    }
    // Assigning m_contact changes nothing on screen by itself; this passes the numbers to the
    // buttons.
    readTexts();
}

void TroubleSigningInSheet::changeEvent(QEvent *event)
{
    // The contact is kept in m_contact, so a new language only rebuilds the arguments and needs no
    // second fetch.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

void showTroubleSigningIn(QWidget *context)
{
    VornaSheet::open(
        context, [](VornaSheet &sheet) -> QWidget * { return new TroubleSigningInSheet(&sheet); },
        {.backgroundColor = {},
         .isScrollControlled = true,
         .shape = {},
         .showDragHandle = true,
         .useRootNavigator = false});
}

}  // namespace vorna
