/*
 * Keeps one child widget that matches the cubit's current state and replaces it whenever another
 * state arrives. The constructor subscribes and draws the present state; show() is the single
 * place that builds or removes the child. A button press goes back to the cubit, for consent by
 * way of a sheet. The card does not change its own look after a press: it waits for the state the
 * cubit announces next.
 */
#include "sharing_status_card.h"

#include "location_consent_sheet.h"
#include "location_sharing_cubit.h"
#include "widgets/sharing_action_card.h"
#include "widgets/sharing_active_chip.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

SharingStatusCard::SharingStatusCard(QWidget *parent)
    : QWidget(parent)
    , m_cubit(ProviderScope::find<LocationSharingCubit>(parent))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_cubit) {
        m_subscription =
            m_cubit->listen([this](const LocationSharingState &state) { show(state); });
        // Draws the state the cubit has already reached, so the card does not depend on a later
        // change to show something.
        show(m_cubit->state());
    } else {
        show(LocationSharingIdle{});
    }
}

void SharingStatusCard::changeEvent(QEvent *event)
{
    // The child receives its texts as finished strings when it is built, so a new language means
    // building it again from the same state.
    if (event->type() == QEvent::LanguageChange && m_cubit)
        show(m_cubit->state());
    QWidget::changeEvent(event);
}

QCoro::Task<void> SharingStatusCard::askConsent()
{
    const Owner owner(this);
    const std::optional<bool> agreed = co_await owner.call(showVornaSheet<bool>(
        this, [](VornaSheet &) { return new LocationConsentSheet; },
        LocationConsentSheet::sheetOptions()));
    // Closing the sheet without an answer counts as a no: an empty optional becomes false here and
    // the cubit is not called.
    if (agreed.value_or(false) && m_cubit)
        co_await owner.call(m_cubit->acceptConsent());
}

void SharingStatusCard::show(const LocationSharingState &state)
{
    delete m_current;
    // Idle matches no branch below, so this null is what current() then returns and what hides the
    // card at the end.
    m_current = nullptr;
    // The actions capture this copy by value and so do not reach through the card. It is non-null
    // wherever an action is built, since without a cubit the constructor shows idle and language
    // changes are ignored.
    LocationSharingCubit *cubit = m_cubit;
    const auto card = [&](const char *key, VornaIcon icon, QString title, QString body,
                          QString button, std::function<void()> action) {
        m_current = new SharingActionCard({.icon = std::move(icon),
                                           .title = std::move(title),
                                           .body = std::move(body),
                                           .buttonLabel = std::move(button),
                                           .onPressed = std::move(action)},
                                          this);
        m_current->setObjectName(QString::fromLatin1(key));
    };
    if (state.is<LocationSharingActive>()) {
        m_current = new SharingActiveChip(l10n::shareLocActive(this), this);
        m_current->setObjectName(QStringLiteral("sharing-active"));
    } else if (state.is<LocationSharingSensorFailed>()) {
        card("sharing-sensor-failed", {QStringLiteral("location_disabled")},
             l10n::shareLocSensorFailedTitle(this), l10n::shareLocSensorFailedBody(this),
             l10n::tryAgain(this), [cubit] { launch(cubit->retrySensor()); });
    } else if (state.is<LocationSharingServiceOff>()) {
        card("sharing-service-off", {QStringLiteral("location_disabled")},
             l10n::shareLocServiceOffTitle(this), l10n::shareLocServiceOffBody(this),
             l10n::openSettings(this), [cubit] { cubit->openLocationSettings(); });
    } else if (const auto *permission = state.as<LocationSharingNeedsPermission>()) {
        // Both kinds of refusal run the same requestPermission(); only the label differs, "open
        // settings" when the refusal is permanent and "allow" otherwise.
        card("sharing-needs-permission", {QStringLiteral("location_off")},
             l10n::shareLocPermissionTitle(this), l10n::shareLocPermissionBody(this),
             permission->permanent ? l10n::openSettings(this) : l10n::shareLocPermissionAllow(this),
             [cubit] { launch(cubit->requestPermission()); });
    } else if (state.is<LocationSharingNeedsConsent>()) {
        card("sharing-needs-consent", {QStringLiteral("share_location")},
             l10n::shareLocConsentTitle(this), l10n::shareLocConsentIntro(this),
             l10n::shareLocStart(this), [this] { launch(askConsent()); });
    }
    if (m_current)
        layout()->addWidget(m_current);
    // Hiding the whole card, not just leaving it empty, is what makes a host's layout give it no
    // room.
    setVisible(m_current != nullptr);
}

}  // namespace vorna
