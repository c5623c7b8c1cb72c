/*
 * Draws a bell that turns the price alert for one fuel at one depot on and off. It stores no on or
 * off of its own: isOn() searches the shared AlertSubscriptions list whenever it is asked, and a
 * change there runs sync(), which renews the tap state, the name and the picture. A tap goes
 * through toggle() to write(), which adds or removes the alert and shows a message if that failed.
 */
#include "noc_alert_bell.h"

#include "features/subscription/api/alert_subscriptions.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kNocBellSide = 40;
constexpr qreal kNocBellIcon = 24;
const QString kNocPriceKind = QStringLiteral("noc_price");

}  // namespace

NocAlertBell::NocAlertBell(QString fuel, qint64 locationId, AlertSubscriptions &alerts,
                           QWidget *parent)
    : KitPressable({}, parent)
    , m_fuel(std::move(fuel))
    , m_locationId(locationId)
    , m_alerts(alerts)
{
    setOnTap([this] { toggle(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_subscription = m_alerts.onChange([this] { sync(); });
    // A bell built while the alerts are busy starts out disabled; sync() enables it at a later
    // change.
    setTapEnabled(!m_alerts.busy());
}

std::optional<SubscriptionModel> NocAlertBell::existing() const
{
    // A list that is not loaded yet counts as no alert, so the bell shows as off until then.
    const auto &list = m_alerts.lastLoaded();
    if (!list)
        return std::nullopt;
    for (const SubscriptionModel &alert : *list) {
        if (alert.matchesNocPrice(m_fuel, m_locationId))
            return alert;
    }
    return std::nullopt;
}

bool NocAlertBell::isOn() const
{
    return existing().has_value();
}

QSize NocAlertBell::sizeHint() const
{
    // The side follows three quarters of the text scale but never shrinks: scale 1 gives 40, and
    // scale 2 gives 40 × 1.5 = 60. paintEvent() uses the same factor for the icon.
    const int side = qRound(kNocBellSide * std::max<qreal>(1, textScale() * 0.75));
    return {side, side};
}

void NocAlertBell::readTextKeys()
{
    // Read again once placed under the localizations.
    if (!AppLocalizations::of(this))
        return;
    const QString name =
        isOn() ? l10n::unsubscribeFromPriceAlerts(this) : l10n::subscribeToPriceAlerts(this);
    setToolTip(name);
    setAccessibleName(name);
}

void NocAlertBell::sync()
{
    setTapEnabled(!m_alerts.busy());
    readTextKeys();
    update();
}

void NocAlertBell::toggle()
{
    // The list still shows the old state during a write, so a second tap would repeat the first.
    if (m_alerts.busy())
        return;
    const std::optional<SubscriptionModel> alert = existing();
    // The id is copied, since the list it came from may change while the write runs.
    launch(write(alert ? std::optional<QString>(alert->id) : std::nullopt));
}

QCoro::Task<void> NocAlertBell::write(std::optional<QString> existingId)
{
    const Owner owner(this);
    if (existingId) {
        co_await owner.call(m_alerts.unsubscribe(*existingId));
    } else {
        // The scope names the same fuel and depot that existing() matches on.
        nlohmann::ordered_json scope = {{"fuel", m_fuel.toStdString()},
                                        {"nocLocationId", m_locationId}};
        QCoro::Task<void> subscribing = m_alerts.subscribe(kNocPriceKind, std::move(scope));
        co_await owner.call(std::move(subscribing));
    }
    // Read after either branch, so adding and removing share one report.
    if (const std::optional<QString> code = m_alerts.failureCode())
        showSnack(this, messageCode(*code, this), SnackType::error);
}

void NocAlertBell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const bool on = isOn();
    QColor color =
        readableOn(on ? colors.accent : colors.textSecondary, colors.surface, colors.markContrast);
    // Faded after readableOn(), which picks its colour for the opaque mark.
    if (!isTapEnabled())
        color.setAlphaF(0.6);
    const VornaIcon icon = on ? VornaIcon{QStringLiteral("notifications_active")}
                              : VornaIcon{QStringLiteral("notifications_none"), true};
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintVornaIcon(painter, box, icon, kNocBellIcon * std::max<qreal>(1, textScale() * 0.75),
                   color);
    paintFocusRing(painter, box, box.height() / 2);
}

}  // namespace vorna
