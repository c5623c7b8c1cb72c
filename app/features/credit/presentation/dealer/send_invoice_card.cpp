/*
 * Shows a reminder built from one credit account and opens it in WhatsApp or the text message
 * composer. The preview and both sends take their text from message(), so what is read on the card
 * is what goes into the link. Each send builds its link and awaits openReminder, which turns a
 * failure to open into false; sendSms then tries once more without a body, and a snack appears
 * only when no attempt is left.
 */
#include "send_invoice_card.h"

#include "features/credit/domain/credit_reminder.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/vorna_card.h"
#include "core/openers/link_scope.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/theme/color_role.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>

namespace vorna {

namespace {

const QString kDefaultWhatsAppBase = QStringLiteral("https://wa.me/");

// Opens url; false when it cannot be opened or the opener fails.
QCoro::Task<bool> openReminder(QString url, LaunchMode mode, LinkScope scope)
{
    // The parameters are taken by value because the coroutine may still need them after the
    // caller's expression has ended.
    try {
        co_return co_await launchLink(std::move(url), mode, std::move(scope));
    } catch (const OwnerGone &) {
        // Passed on rather than turned into false: a false would send the caller on to its next
        // attempt or its snack, both of which use the card.
        throw;
    } catch (...) {
        co_return false;
    }
}

}  // namespace

// The parameter is moved into m_account first, so the preview's lambda copies the member and not
// the emptied parameter. That relies on m_account being declared before m_preview.
SendInvoiceCard::SendInvoiceCard(CreditAccountModel account, QWidget *parent)
    : QWidget(parent)
    , m_account(std::move(account))
    , m_preview(new KitText(
          {.key = [account = m_account](const QWidget *context) { return message(context, account); },
           .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}}))
    , m_sms(new CusButton({.labelKey = &l10n::ledgerSendSms,
                           .glyph = {QStringLiteral("sms")},
                           .variant = CusButtonVariant::secondary,
                           .outlined = true,
                           .onPressed = [this] { launch(sendSms()); }}))
    , m_whatsApp(new CusButton({.labelKey = &l10n::ledgerSendWhatsapp,
                                .glyph = {QStringLiteral("chat")},
                                .onPressed = [this] { launch(sendWhatsApp()); }}))
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16, this);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    card->addWidget(
        new KitText({.key = &l10n::ledgerSendInvoiceTitle,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    card->addWidget(
        new KitText({.key = &l10n::ledgerSendInvoiceSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    auto *box = new RoundedPanel({.radius = Spacing::s8, .fill = [](const VornaTheme &theme) {
                                      return resolveColor(ColorRole::surfaceMuted, theme);
                                  }});
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    boxColumn->addWidget(m_preview);
    card->addWidget(box);
    // Side by side while both labels fit, else one over the other.
    card->addWidget(new ButtonPair(m_sms, m_whatsApp));
}

QString SendInvoiceCard::message(const QWidget *context, const CreditAccountModel &account)
{
    // A balance of 4850 is asked for as 4850, while -200, an account in credit, becomes 0. The
    // cylinder count below loses its sign as well, so -2 reads as 2.
    const qint64 due = account.balance > 0 ? account.balance : 0;
    return l10n::ledgerSendInvoiceMsg(context, account.displayName(),
                                      QString::number(std::llabs(account.cylinders)),
                                      npr(context, double(due)));
}

QString SendInvoiceCard::whatsAppBase()
{
    QString base = DotEnv::isInitialized()
                       ? DotEnv::env().value(QStringLiteral("VORNA_WHATSAPP_URL")).trimmed()
                       : QString();
    // An unset or blank setting, or one that holds the word null, falls back to the default.
    if (base.isEmpty() || base == u"null")
        base = kDefaultWhatsAppBase;
    // The link is built on this base, so it is made to end in exactly the slash the default has; a
    // base that already ends in one is left as it is.
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

QCoro::Task<void> SendInvoiceCard::sendWhatsApp()
{
    const Owner owner(this);
    const QString base = whatsAppBase();
    const QUrl baseUrl(base);
    // The scope takes scheme and host from the same base as the link, so a changed setting moves
    // both together.
    const LinkScope scope{.schemes = {baseUrl.scheme()}, .host = baseUrl.host()};
    const QString url = reminderWhatsAppLink(base, m_account.contactPhone, message(this, m_account));
    const bool opened =
        co_await owner.call(openReminder(url, LaunchMode::externalApplication, scope));
    if (!opened)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

QCoro::Task<void> SendInvoiceCard::sendSms()
{
    const Owner owner(this);
    const QString phone = m_account.contactPhone;
    const QString withBody = reminderSmsLink(phone, message(this, m_account));
    const bool opened =
        co_await owner.call(openReminder(withBody, LaunchMode::platformDefault, LinkScope::sms()));
    if (opened)
        co_return;
    // Second attempt, for a composer that does not take a body: the link carries the phone alone,
    // and the dealer has to write the text.
    const QString plain = reminderSmsLinkWithoutBody(phone);
    const bool openedPlain =
        co_await owner.call(openReminder(plain, LaunchMode::platformDefault, LinkScope::sms()));
    if (!openedPlain)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

}  // namespace vorna
