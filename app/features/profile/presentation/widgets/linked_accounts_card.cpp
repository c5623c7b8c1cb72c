/*
 * Shows a row for Google and one for Apple with the link status and a button that links or
 * unlinks. A press runs toggle(), which goes to link() or, after a confirmation, to unlink(); both
 * mark the provider busy, do their work, report failures in a snack and clear the mark.
 * showState() derives both rows from m_me and m_busy. A changed link goes out as a copy through
 * m_onUpdated, and m_me changes when setMe() is called.
 */
#include "linked_accounts_card.h"

#include "profile_card_texts.h"
#include "provider_badge.h"

#include "features/auth/api/me_repository.h"
#include "features/auth/api/native_sign_in.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_card.h"
#include "core/network/api_exception.h"
#include "core/network/message_code.h"
#include "core/theme/readable_color.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

using Provider = LinkedAccountsCard::Provider;

// Reduces the Google result to its id token, so that both providers fit the same QString task type
// in ProviderTokenCalls.
QCoro::Task<QString> nativeGoogleToken()
{
    const GoogleTokenResult result = co_await getGoogleToken();
    co_return result.idToken;
}

// The untranslated name and the badge letter.
QString providerName(Provider provider)
{
    return provider == Provider::google ? QStringLiteral("Google") : QStringLiteral("Apple");
}

}  // namespace

ProviderTokenCalls ProviderTokenCalls::nativeSignIn()
{
    return {.googleToken = nativeGoogleToken, .appleIdentityToken = getAppleIdentityToken};
}

LinkedAccountsCard::LinkedAccountsCard(MeResponseModel me, MeUpdated onUpdated,
                                       ProviderTokenCalls tokens, QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_tokens(std::move(tokens))
    , m_title(new KitText({.style = profile_text::title}))
{
    auto *card = new VornaCard(VornaCard::Direction::column, 16);
    card->boxLayout()->setSpacing(12);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(card);
    card->addWidget(m_title);
    // The enum value is the row's index, google 0 and apple 1, so m_rows must have a place for
    // each provider; this list also sets the order on screen.
    for (const Provider provider : {Provider::google, Provider::apple}) {
        Row &row = m_rows[int(provider)];
        // A widget rather than a nested layout, which would keep an earlier height.
        auto *lineBox = new QWidget;
        auto *line = new QHBoxLayout(lineBox);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        line->addWidget(new ProviderBadge(providerName(provider).left(1)));
        auto *inner = new QWidget;
        // A plain QBoxLayout, as resizeEvent() changes its direction.
        row.line = new QBoxLayout(QBoxLayout::LeftToRight, inner);
        row.line->setContentsMargins(0, 0, 0, 0);
        row.line->setSpacing(8);
        auto *textsBox = new QWidget;
        auto *texts = new QVBoxLayout(textsBox);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(0);
        row.name = new KitText({.text = providerName(provider), .style = profile_text::body});
        row.status = new KitText({.style = profile_text::muted});
        texts->addWidget(row.name);
        texts->addWidget(row.status);
        row.line->addWidget(textsBox, 1);
        row.button = new CusButton({});
        row.line->addWidget(row.button, 0, Qt::AlignVCenter);
        line->addWidget(inner, 1);
        card->addWidget(lineBox);
    }
    // Runs once both rows exist, since it reaches showState(), which writes to the status and
    // button of both.
    readTexts();
}

// m_busy stays, so a document arriving during a request does not end the busy look.
void LinkedAccountsCard::setMe(const MeResponseModel &me)
{
    m_me = me;
    showState();
}

CusButton *LinkedAccountsCard::button(Provider provider) const
{
    return m_rows[int(provider)].button;
}

KitText *LinkedAccountsCard::status(Provider provider) const
{
    return m_rows[int(provider)].status;
}

bool LinkedAccountsCard::linked(Provider provider) const
{
    return provider == Provider::google ? m_me.googleLinked : m_me.appleLinked;
}

QCoro::Task<void> LinkedAccountsCard::toggle(Provider provider)
{
    const Owner owner(this);
    // Decides by the document held at the moment of the press; linking goes ahead without a
    // question, unlinking asks first.
    if (!linked(provider))
        co_return co_await owner.call(link(provider));
    const QString name = providerName(provider);
    // The Yes button closes the sheet with true, which is the answer the await below receives.
    VornaSheetBuilder builder = [this, name](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .yesText = l10n::unlinkBtn(this),
                                             .title = l10n::unlinkConfirmTitle(this, name),
                                             .message = l10n::unlinkConfirmBody(this)},
                                            &sheet);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, builder, {.backgroundColor = ColorRole::transparent}));
    // A sheet closed without an answer yields no value and counts as no.
    if (yes.value_or(false))
        co_await owner.call(unlink(provider));
}

QCoro::Task<void> LinkedAccountsCard::link(Provider provider)
{
    const Owner owner(this);
    setBusy(provider);
    try {
        if (provider == Provider::google) {
            // No request sends a Google token on this build.
            co_await owner.call(m_tokens.googleToken());
        } else {
            // The token comes first: if the platform refuses it, the exception skips the request.
            const QString token = co_await owner.call(m_tokens.appleIdentityToken());
            const MeRepository repository = MeRepository().ownedBy(owner);
            // A failed request throws here and lands in the handlers below, so m_onUpdated is
            // called after a success alone.
            co_await owner.call(repository.linkApple(token));
            if (m_onUpdated)
                m_onUpdated(m_me.copyWith({.appleLinked = true}));
        }
    } catch (const OAuthPlatformUnsupported &) {
        showSnack(this, l10n::comingSoon(this), SnackType::error);
    } catch (const OwnerGone &) {
        // Goes past the snack and the setBusy() at the end, both of which use this; the handler
        // stands before the general one so that it is tried first.
        throw;
    } catch (const std::exception &) {
        // Any other failure, a token call's included, is shown and ends the busy look.
        showSnack(this, messageCode(errorCodeOf(std::current_exception()), this), SnackType::error);
    }
    setBusy(std::nullopt);
}

QCoro::Task<void> LinkedAccountsCard::unlink(Provider provider)
{
    const Owner owner(this);
    setBusy(provider);
    const MeRepository repository = MeRepository().ownedBy(owner);
    // Both calls give the same task type, so one await and one error path serve both providers.
    QCoro::Task<void> request =
        provider == Provider::google ? repository.unlinkGoogle() : repository.unlinkApple();
    const Outcome<void> sent = co_await owner.attempt(std::move(request));
    // attempt() hands a failure back as a value, where link() gets it as an exception.
    if (!sent) {
        showSnack(this, messageCode(sent.error().code(), this), SnackType::error);
    } else if (m_onUpdated) {
        // Changes the flag of the provider just unlinked and leaves the other as it is.
        m_onUpdated(provider == Provider::google ? m_me.copyWith({.googleLinked = false})
                                                 : m_me.copyWith({.appleLinked = false}));
    }
    setBusy(std::nullopt);
}

void LinkedAccountsCard::setBusy(std::optional<Provider> provider)
{
    m_busy = provider;
    showState();
}

void LinkedAccountsCard::showState()
{
    for (const Provider provider : {Provider::google, Provider::apple}) {
        const Row &row = m_rows[int(provider)];
        const bool isLinked = linked(provider);
        row.status->setText(isLinked ? l10n::linkedStatus(this) : l10n::notLinkedStatus(this));
        // With Google busy, its button is busy and Apple's is disabled. With neither busy, m_busy
        // != provider is true for both, so has_value() is what keeps the buttons enabled.
        row.button->setArgs({.label = isLinked ? l10n::unlinkBtn(this) : l10n::linkBtn(this),
                             .variant = CusButtonVariant::primary,
                             .outlined = true,
                             .disabled = m_busy.has_value() && m_busy != provider,
                             .busy = m_busy == provider,
                             .onPressed = [this, provider] { launch(toggle(provider)); },
                             .color = isLinked ? ColorRole::danger : ColorRole::accent});
    }
}

void LinkedAccountsCard::readTexts()
{
    m_title->setText(l10n::linkedAccountsTitle(this));
    // Status and button labels are translated there; the provider names stay as they are.
    showState();
}

void LinkedAccountsCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A label that would take most of the row goes under the name.
    for (const Row &row : m_rows) {
        // At a card width of 300 the limit is 120: a button that wants 130 goes below the name,
        // one that wants 110 stays beside it.
        const bool stacked = row.button->sizeHint().width() > width() * 0.4;
        row.line->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        row.line->setAlignment(row.button, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    }
}

void LinkedAccountsCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
