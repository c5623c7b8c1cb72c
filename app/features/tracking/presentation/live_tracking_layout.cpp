/*
 * Lays a sheet over a map that fills the widget and feeds both from one track state. The
 * constructor fills the sheet's column and then listens to the cubit; a loaded state goes through
 * follow(), which passes it to the map, the header and the share panel and replaces the agent card
 * when needed. Other states are ignored, so the last loaded content stays up. The layers are
 * placed by hand in placeLayers(), on a resize and when the sheet's extent changes.
 */
#include "live_tracking_layout.h"

#include "features/tracking/api/delivery_vehicle_look.h"

#include "cubit/delivery_track_cubit.h"
#include "widgets/eta_header.h"
#include "widgets/live_delivery_map.h"
#include "widgets/share_panel.h"
#include "widgets/tracking_sheet.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A cubit that has not loaded yet gives a default state, so the child widgets can be built before
// a track arrives.
DeliveryTrackLoaded loadedOf(const DeliveryTrackCubit &cubit)
{
    const auto *loaded = cubit.state().as<DeliveryTrackLoaded>();
    return loaded ? *loaded : DeliveryTrackLoaded{};
}

}  // namespace

LiveTrackingLayout::LiveTrackingLayout(DeliveryTrackCubit &cubit, LiveTrackingCards cards,
                                       QWidget *parent)
    : KitWidget(parent)
    , m_cubit(cubit)
    , m_cards(std::move(cards))
    , m_state(loadedOf(cubit))
    , m_map(new LiveDeliveryMap(m_state.track, 0, this))
    , m_sheet(new TrackingSheet(this))
    , m_header(new EtaHeader(m_state, m_sheet))
    , m_agentSlot(new QWidget(m_sheet))
    , m_share(new SharePanel(cubit, m_state, m_sheet))
{
    auto *agentLayout = new QVBoxLayout(m_agentSlot);
    agentLayout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = m_sheet->column();
    column->addWidget(m_header);
    column->addWidget(m_agentSlot);
    column->addWidget(m_share);
    if (m_cards.summary)
        column->addWidget(m_cards.summary);
    if (m_cards.timeline)
        column->addWidget(m_cards.timeline);
    column->addStretch(1);
    connect(m_sheet, &TrackingSheet::extentChanged, this, [this] { placeLayers(); });
    rebuildAgentRow();
    // The argument is m_state itself, so no agent change is found here; the call brings the share
    // panel's visibility in line with the first state.
    follow(m_state);
    m_subscription = cubit.listen([this](const DeliveryTrackState &state) {
        if (const auto *loaded = state.as<DeliveryTrackLoaded>())
            follow(*loaded);
    });
}

LiveTrackingLayout::~LiveTrackingLayout() = default;

std::pair<QString, QString> LiveTrackingLayout::agentContact(const DeliveryTrackModel &track,
                                                             const LiveTrackingCards &cards)
{
    // Name and phone fall back separately: a track agent with a name but no phone gives that name
    // with the order's phone.
    const QString trackName = track.agent ? track.agent->name : QString();
    const std::optional<QString> trackPhone = track.agent ? track.agent->phone : std::nullopt;
    return {trackName.isEmpty() ? cards.assignedAgentName : trackName,
            trackPhone.value_or(cards.assignedAgentPhone)};
}

void LiveTrackingLayout::follow(const DeliveryTrackLoaded &state)
{
    // Compared before m_state is overwritten. The track's own state counts too, because ending the
    // track removes the card.
    const bool agentChanged = state.track.agent != m_state.track.agent ||
                              state.track.vehicle != m_state.track.vehicle ||
                              state.track.state != m_state.track.state;
    m_state = state;
    m_map->setTrack(m_state.track);
    m_header->setState(m_state);
    m_share->setState(m_state);
    const bool ended = m_state.track.state == TrackState::ended;
    m_share->setVisible(!ended);
    if (agentChanged || (!m_agent && !ended))
        rebuildAgentRow();
}

void LiveTrackingLayout::rebuildAgentRow()
{
    // deleteLater() keeps the old card alive until the event loop runs, so it is hidden first, and
    // the pointer is cleared at once so that agentRow() does not return a card about to go.
    if (m_agent) {
        m_agent->hide();
        m_agent->deleteLater();
        m_agent = nullptr;
    }
    if (m_state.track.state == TrackState::ended || !m_cards.agentCard)
        return;
    const auto [name, phone] = agentContact(m_state.track, m_cards);
    if (name.isEmpty() && phone.isEmpty())
        return;
    const QString vehicle =
        m_state.track.vehicle ? vehicleLabel(this, *m_state.track.vehicle) : QString();
    m_agent = m_cards.agentCard(name, phone, vehicle);
    m_agentSlot->layout()->addWidget(m_agent);
}

void LiveTrackingLayout::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeLayers();
}

void LiveTrackingLayout::placeLayers()
{
    m_map->setGeometry(rect());
    // The map gets the resting height, not the current one, so this value changes with the window
    // and not as the sheet moves.
    m_map->setSheetHeight(TrackingSheet::kRestingExtent * height());
    const int sheetHeight = int(std::round(m_sheet->extent() * height()));
    // The shadow is added above the sheet: at height 800 and extent 0.5 the top is at 400 −
    // kShadow and the bottom stays on the lower edge.
    m_sheet->setGeometry(0, height() - sheetHeight - TrackingSheet::kShadow, width(),
                         sheetHeight + TrackingSheet::kShadow);
    m_sheet->raise();
}

void LiveTrackingLayout::changeEvent(QEvent *event)
{
    // The vehicle's label is in the agent card's text.
    if (event->type() == QEvent::LanguageChange && m_cards.agentCard)
        rebuildAgentRow();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
