/*
 * Shows one delivery's status as a wrapping row of up to three pills. The pills are created once
 * and kept; present() rewrites their texts from m_item and hides those that do not apply, after
 * construction, setItem() or a language change. Size questions are passed on to the row, so a
 * parent layout can give the chip the height its wrapped pills need.
 */
#include "fleet_chip.h"

#include "track_pill.h"

#include "features/tracking/api/delivery_vehicle_look.h"
#include "features/tracking/presentation/track_format.h"

#include "core/frame/flow_row.h"
#include "core/theme/kit_metrics.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

FleetChip::FleetChip(FleetItem item, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_row(new FlowRow(Spacing::s6, this))
    , m_eta(new TrackPill({.fill = ColorRole::primaryTint, .content = ColorRole::primary}, this))
    , m_late(new TrackPill({.icon = {.name = QStringLiteral("schedule")},
                            .fill = ColorRole::dangerTint,
                            .content = ColorRole::danger},
                           this))
    , m_lost(new TrackPill({.icon = {.name = QStringLiteral("signal_wifi_off")},
                            .fill = ColorRole::dangerTint,
                            .content = ColorRole::danger},
                           this))
{
    m_eta->setObjectName(QStringLiteral("fleet-eta"));
    m_late->setObjectName(QStringLiteral("fleet-late"));
    m_lost->setObjectName(QStringLiteral("fleet-lost"));
    m_row->add(m_eta);
    m_row->add(m_late);
    m_row->add(m_lost);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_row);
    present();
}

// The first matching case wins: an item without a position reads as waiting even if its progress
// says arrived, and an arrived one shows no remaining time.
QString FleetChip::etaText(const QWidget *context, const FleetItem &item)
{
    const std::optional<TrackProgress> &progress = item.progress;
    if (item.state == TrackState::waiting || !item.position)
        return l10n::trackFleetWaiting(context);
    if (progress && progress->arrived)
        return l10n::trackArrivingNow(context);
    if (!progress || !progress->remainingS)
        return l10n::trackPhaseTransit(context);
    const QString eta = formatEta(context, *progress->remainingS);
    return progress->approx ? l10n::trackAwayApprox(context, eta) : l10n::trackAwayIn(context, eta);
}

void FleetChip::setItem(FleetItem item)
{
    m_item = std::move(item);
    present();
}

void FleetChip::present()
{
    // The colours are repeated because setArgs() takes the whole set. An unknown vehicle gets the
    // motorcycle icon.
    m_eta->setArgs(
        {.icon = deliveryVehicleIcon(m_item.vehicle.value_or(DeliveryVehicle::motorcycle)),
         .label = etaText(this, m_item),
         .fill = ColorRole::primaryTint,
         .content = ColorRole::primary});
    // Only the label of the copied set is replaced, which keeps the icon and colours given in the
    // constructor. Both warning labels are renewed even while hidden, so they are in the current
    // language when their pill appears.
    TrackPill::Args late = m_late->args();
    late.label = l10n::trackFleetLate(this);
    m_late->setArgs(std::move(late));
    TrackPill::Args lost = m_lost->args();
    lost.label = l10n::trackFleetSignalLost(this);
    m_lost->setArgs(std::move(lost));
    m_late->setVisible(m_item.late);
    m_lost->setVisible(m_item.signalLost);
    // Showing or hiding a pill, or a longer text, can change how the row wraps, so the layouts
    // around the row and the chip are both told to measure again.
    m_row->updateGeometry();
    updateGeometry();
}

int FleetChip::heightForWidth(int width) const
{
    // The chip's own layout has no margins, so the row's height is the chip's height.
    return m_row->heightForWidth(width);
}

QSize FleetChip::sizeHint() const
{
    return m_row->sizeHint();
}

void FleetChip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        present();
    QWidget::changeEvent(event);
}

}  // namespace vorna
