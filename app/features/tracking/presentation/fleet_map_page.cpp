/*
 * Shows a fleet as a map above a list, or a loading, error or empty view in their place. The
 * cubit's states arrive in follow(), which picks the view and has showItems() rebuild markers and
 * rows from the list. The camera is framed around all points once, when both the map controller
 * and a list with positions are there; after that it moves when a row is tapped. Hiding and
 * showing the window pauses and resumes the cubit, and the page closes it on destruction.
 */
#include "fleet_map_page.h"

#include "features/tracking/api/delivery_vehicle_look.h"

#include "widgets/fleet_row.h"
#include "widgets/map_badge.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/window_lifecycle.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/map/vorna_map.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// The starting zoom holds until frameAll() moves the camera; the closer one is for a tapped row.
constexpr double kFleetMapZoom = 12;
constexpr double kFleetRowZoom = 16;
constexpr double kFleetFramePadding = 70;
constexpr qreal kFleetRiderBadge = 44;
constexpr qreal kFleetDoorBadge = 32;
constexpr int kFleetFlame = 32;
constexpr double kFleetRowGap = 0.01;

GeoPoint fleetPoint(double lat, double lng)
{
    return GeoPoint(lat, lng);
}

}  // namespace

// m_args is kept for its title, header and dealer flags, but its cubit has been moved out: use
// m_cubit from here on. The four views start without a parent and are adopted by the stacked
// layout further down.
FleetMapPage::FleetMapPage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_cubit(std::move(m_args.cubit))
    , m_lifecycle(new WindowLifecycle(this))
    , m_stack(nullptr)
    , m_loading(new QWidget)
    , m_errorText(
          new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                       .alignment = Qt::AlignCenter}))
    , m_errorView(new QWidget)
    , m_empty(new EmptyData({.icon = {.name = QStringLiteral("local_shipping")},
                             .title = l10n::trackFleetEmpty(parent)}))
    , m_loaded(new QWidget)
    , m_map(nullptr)
    , m_list(new QScrollArea)
    , m_rows(nullptr)
{
    auto *flame = new QVBoxLayout(m_loading);
    flame->addStretch(1);
    flame->addWidget(new IgnitingFlame(kFleetFlame), 0, Qt::AlignHCenter);
    flame->addStretch(1);
    auto *error = new QVBoxLayout(m_errorView);
    error->setContentsMargins(Spacing::s20, 0, Spacing::s20, 0);
    error->addStretch(1);
    error->addWidget(m_errorText);
    error->addStretch(1);

    m_map = new VornaMap({
        .initialCamera = {.target = fleetPoint(27.7172, 85.324), .zoom = kFleetMapZoom},
        .onMapCreated =
            [this](std::shared_ptr<VornaMapController> controller) {
                // The map may become ready before or after the first list arrives, so frameAll()
                // is tried from both sides and returns early until it has what it needs.
                m_controller = std::move(controller);
                frameAll();
            },
        .interactive = true,
        .showZoomButtons = true,
    });
    auto *rowsHost = new QWidget;
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s16);
    // This stretch stays the last item of the layout and pushes a short list to the top.
    // showItems() relies on it being there when it clears and inserts rows.
    m_rows->addStretch(1);
    m_list->setWidget(rowsHost);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there: rows that fit only without it would otherwise wrap or not by history.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which switches this on for the widget it is given; otherwise the
    // rows' host would paint over the background behind the list.
    rowsHost->setAutoFillBackground(false);
    auto *halves = new QVBoxLayout(m_loaded);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    halves->addWidget(m_map, 1);
    halves->addWidget(m_list, 1);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_args.header)
        column->addWidget(m_args.header);
    auto *stackHost = new QWidget;
    m_stack = new QStackedLayout(stackHost);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_errorView);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_loaded);
    column->addWidget(stackHost, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold(
        {.appBar = new VornaAppBar(m_args.title), .body = body, .fullWidth = true}));

    connect(m_lifecycle, &WindowLifecycle::paused, this, [this] { m_cubit->pause(); });
    connect(m_lifecycle, &WindowLifecycle::resumed, this, [this] { m_cubit->resume(); });
    m_subscription = m_cubit->listen([this](const FleetState &state) { follow(state); });
    // The rows keep the heights of the text size they were laid out at: they are made anew.
    onAppearanceChange(this, [this] { follow(m_cubit->state()); });
    // Shows the state the cubit already holds. The load is started last, when the views and the
    // subscription are ready for what it emits.
    follow(m_cubit->state());
    m_cubit->refresh();
}

FleetMapPage::~FleetMapPage()
{
    // Dropped before the cubit is closed, so that no state reaches follow() while the page is
    // being torn down.
    m_subscription = {};
    m_cubit->close();
}

// Names the current view by comparing widgets; anything that is not one of the three below counts
// as loading.
QString FleetMapPage::shownBody() const
{
    QWidget *current = m_stack->currentWidget();
    if (current == m_errorView)
        return QStringLiteral("error");
    if (current == m_empty)
        return QStringLiteral("empty");
    if (current == m_loaded)
        return QStringLiteral("loaded");
    return QStringLiteral("loading");
}

QList<FleetRow *> FleetMapPage::rows() const
{
    QList<FleetRow *> rows;
    for (int index = 0; index < m_rows->count(); ++index) {
        // The closing stretch has no widget, so the cast gives null and it is left out.
        if (auto *row = qobject_cast<FleetRow *>(m_rows->itemAt(index)->widget()))
            rows.append(row);
    }
    return rows;
}

void FleetMapPage::follow(const FleetState &state)
{
    if (const auto *error = state.as<FleetError>()) {
        m_errorText->setText(messageCode(error->code, this));
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    const auto *loaded = state.as<FleetLoaded>();
    if (!loaded) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (loaded->items.empty()) {
        // Forgets the old points, so that a map that becomes ready later is not framed around
        // deliveries no longer listed.
        m_items.clear();
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // Runs for each loaded state, also for the unchanged list the cubit publishes again after a
    // failed reload.
    showItems(loaded->items);
    m_stack->setCurrentWidget(m_loaded);
    // Once drawn: the map has its size and the rows their place.
    if (!m_framed)
        QTimer::singleShot(0, this, [this] { frameAll(); });
}

// Replaces all markers and rows instead of comparing lists. The copy in m_items is what frameAll()
// reads later, when the state passed in may be gone.
void FleetMapPage::showItems(const std::vector<FleetItem> &items)
{
    m_items = items;
    QList<MapMarker> doors;
    QList<MapMarker> riders;
    QHash<QString, QWidget *> badges;
    for (const FleetItem &item : items) {
        if (item.position) {
            // The prefix keeps an order's two markers apart: order 7 gives "rider-7" and "door-7".
            // The same id ties the marker to its badge in the hash.
            const QString id = u"rider-" + item.orderId;
            riders.append(
                {.id = id, .position = fleetPoint(item.position->lat, item.position->lng)});
            // An item without a vehicle is drawn with the motorcycle icon.
            auto *badge = new MapBadge(
                {.icon = deliveryVehicleIcon(item.vehicle.value_or(DeliveryVehicle::motorcycle)),
                 .ink = &PageInk::riderMarker,
                 .size = kFleetRiderBadge});
            // The marker's title and snippet, for assistive technology.
            badge->setAccessibleName(item.orderNumber);
            badge->setAccessibleDescription(item.agentName);
            badges.insert(id, badge);
        }
        if (item.destination) {
            const QString id = u"door-" + item.orderId;
            doors.append(
                {.id = id, .position = fleetPoint(item.destination->lat, item.destination->lng)});
            badges.insert(id, new MapBadge({.icon = {.name = QStringLiteral("home")},
                                            .ink = &PageInk::homeMarker,
                                            .size = kFleetDoorBadge}));
        }
    }
    // In z-order: doors under riders.
    m_map->setMarkerWidgets(std::move(badges));
    m_map->setMarkers(doors + riders);

    // Stops at one item, the stretch, which must survive.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        if (QWidget *widget = item->widget()) {
            // deleteLater() waits for the event loop; without hide() the old row would stay
            // visible over the new ones until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting it does not delete the row's
        // widget.
        delete item;
    }
    fitRowGap();
    int index = 0;
    for (const FleetItem &item : items) {
        auto *row = new FleetRow(
            {.item = item,
             .showDealer = m_args.showDealer,
             .onTap =
                 [this, position = item.position] {
                     // The position was captured by value, because the item belongs to a list that
                     // may be replaced before the tap. The controller is read at the time of the
                     // tap, so rows made before the map was ready work once it is.
                     if (!position || !m_controller)
                         return;
                     launch(moveCamera(m_controller, {fleetPoint(position->lat, position->lng)},
                                       kFleetRowZoom));
                 },
             .dealerTracking = m_args.dealerTracking},
            m_list->widget());
        // The counter puts rows before the stretch and keeps the order of the list.
        m_rows->insertWidget(index++, row);
    }
}

// Frames riders and doors together, and does so once: later reloads must not pull the camera away
// from where the user has moved it.
void FleetMapPage::frameAll()
{
    if (!m_controller || m_framed)
        return;
    QList<GeoPoint> points;
    for (const FleetItem &item : m_items) {
        if (item.position)
            points.append(fleetPoint(item.position->lat, item.position->lng));
    }
    for (const FleetItem &item : m_items) {
        if (item.destination)
            points.append(fleetPoint(item.destination->lat, item.destination->lng));
    }
    // m_framed is still false here, so a later list that has positions gets its turn.
    if (points.isEmpty())
        return;
    m_framed = true;
    launch(moveCamera(m_controller, std::move(points), std::nullopt));
}

// With a zoom it centres on the first point and ignores the others; without one it fits them all,
// with padding. Callers must pass at least one point. The arguments are taken by value because the
// coroutine outlives the call that launched it, and its copy of the pointer keeps the controller
// alive meanwhile.
QCoro::Task<void> FleetMapPage::moveCamera(std::shared_ptr<VornaMapController> controller,
                                           QList<GeoPoint> points, std::optional<double> zoom)
{
    const Owner owner(this);
    QCoro::Task<void> move = zoom ? controller->moveTo(points.front(), zoom)
                                  : controller->fitBounds(std::move(points), kFleetFramePadding);
    co_await owner.call(std::move(move), controller);
}

void FleetMapPage::fitRowGap()
{
    // One hundredth of the window's height: 800 px gives 8, and a window of 40 px, which would
    // round to 0, gives 1.
    const int gap = std::max(1, int(std::round(window()->height() * kFleetRowGap)));
    // Setting the spacing invalidates the layout, so an unchanged gap is left alone during a run
    // of resize events.
    if (m_rows->spacing() != gap)
        m_rows->setSpacing(gap);
}

void FleetMapPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitRowGap();
}

void FleetMapPage::changeEvent(QEvent *event)
{
    // Replaying the state makes the error text and the rows anew in the new language.
    if (event->type() == QEvent::LanguageChange)
        follow(m_cubit->state());
    QWidget::changeEvent(event);
}

}  // namespace vorna
