/*
 * Keeps the badges that a desk page shows on its order cards, fed by a FleetCubit that the page's
 * fleet owns. follow() reduces each loaded list to one delivery per order, wordBadges() turns
 * those into texts and emits changed(), and badgeFor() then answers from the finished table. A
 * language change on the desk repeats the wording alone, from the kept items, without loading.
 * makeDeskFleets() joins the parts: it gives each desk page a fleet whose loader is bound to its
 * dealer.
 */
#include "desk_fleet_feed.h"

#include "features/desk/api/desk_fleet.h"
#include "features/tracking/api/delivery_vehicle_look.h"
#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/api/fleet_map_request.h"
#include "features/tracking/presentation/widgets/fleet_chip.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "features/tracking/api/tracking_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>

namespace vorna {

namespace {

// One desk page's fleet; closes its holder when it goes. The badges are worded once per list
// and again when the desk's language changes, so that a card's paint only looks one up.
class TrackingDeskFleet final : public DeskFleet
{
public:
    TrackingDeskFleet(FleetCubit::Loader loader, QWidget *desk);
    ~TrackingDeskFleet() override;

    void refresh() override;
    void pause() override;
    void resume() override;
    std::optional<DeskFleetBadge> badgeFor(const QString &orderId) const override;
    bool hasDeliveries() const override { return m_hasDeliveries; }
    void openMap(QWidget *context) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(const FleetState &state);
    void wordBadges();

    // Declared before m_cubit, which is built from it. The fleet keeps it because openMap() hands
    // a copy to the map.
    FleetCubit::Loader m_loader;
    std::unique_ptr<FleetCubit> m_cubit;
    QPointer<QWidget> m_desk;
    // The first delivery of each order in the latest list, and its badge.
    std::vector<FleetItem> m_items;
    QHash<QString, DeskFleetBadge> m_badges;
    bool m_hasDeliveries = false;
    Subscription m_subscription;
};

// The map above context's page, for as long as that page lives.
QCoro::Task<void> showFleetMap(QWidget *context, FleetMapRequest request)
{
    // context is read only up to the co_await, during which the page may go. The request is taken
    // by value, so it doesn't depend on the caller's frame.
    const Owner owner(context);
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        co_return;
    QCoro::Task<void> shown = navigator->push(kFleetMapRoute, std::move(request));
    co_await owner.call(std::move(shown));
}

}  // namespace

TrackingDeskFleet::TrackingDeskFleet(FleetCubit::Loader loader, QWidget *desk)
    : m_loader(std::move(loader))
    , m_cubit(std::make_unique<FleetCubit>(m_loader))
    , m_desk(desk)
{
    m_subscription = m_cubit->listen([this](const FleetState &state) { follow(state); });
    if (desk)
        desk->installEventFilter(this);
}

TrackingDeskFleet::~TrackingDeskFleet()
{
    // Goes first, so that a state emitted by close() can no longer reach follow().
    m_subscription = {};
    m_cubit->close();
}

void TrackingDeskFleet::refresh()
{
    m_cubit->refresh();
}

void TrackingDeskFleet::pause()
{
    m_cubit->pause();
}

void TrackingDeskFleet::resume()
{
    m_cubit->resume();
}

void TrackingDeskFleet::follow(const FleetState &state)
{
    // A failed reload emits the list it keeps again; an error comes only before any list.
    const auto *loaded = state.as<FleetLoaded>();
    // Any other state leaves the items, the badges and m_hasDeliveries as they are.
    if (!loaded)
        return;
    m_items.clear();
    QSet<QString> seen;
    for (const FleetItem &item : loaded->items) {
        // The first item of an order wins: for orders A, B, A the third is skipped and m_items
        // holds two. An empty list leaves no items, and wordBadges() then clears the badges.
        if (!seen.contains(item.orderId)) {
            seen.insert(item.orderId);
            m_items.push_back(item);
        }
    }
    m_hasDeliveries = !loaded->items.empty();
    wordBadges();
}

void TrackingDeskFleet::wordBadges()
{
    m_badges.clear();
    // The texts need the desk's language; with the desk gone the table stays empty and changed()
    // isn't emitted.
    if (!m_desk)
        return;
    for (const FleetItem &item : m_items) {
        // The text from etaText() comes first. A delivery that is late and has lost its signal
        // gets three parts joined by dots, while either condition alone is enough to set alert.
        QStringList parts{FleetChip::etaText(m_desk, item)};
        if (item.late)
            parts.append(l10n::trackFleetLate(m_desk));
        if (item.signalLost)
            parts.append(l10n::trackFleetSignalLost(m_desk));
        m_badges.insert(item.orderId, {.icon = deliveryVehicleIcon(
                                           item.vehicle.value_or(DeliveryVehicle::motorcycle)),
                                       .text = parts.join(QStringLiteral(" · ")),
                                       .alert = item.late || item.signalLost});
    }
    // Emitted after the last insert, so that a listener calling badgeFor() finds the whole new
    // table.
    Q_EMIT changed();
}

bool TrackingDeskFleet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_desk && event->type() == QEvent::LanguageChange)
        wordBadges();
    return DeskFleet::eventFilter(watched, event);
}

std::optional<DeskFleetBadge> TrackingDeskFleet::badgeFor(const QString &orderId) const
{
    const auto found = m_badges.constFind(orderId);
    if (found == m_badges.constEnd())
        return std::nullopt;
    return *found;
}

void TrackingDeskFleet::openMap(QWidget *context)
{
    launch(showFleetMap(context, FleetMapRequest{.title = l10n::trackFleetTitle(context),
                                                 .loader = m_loader,
                                                 .showDealer = false,
                                                 .dealerTracking = {}}));
}

std::unique_ptr<DeskFleetSource> makeDeskFleets(DeskFleetLoaders loaders)
{
    if (!loaders) {
        loaders = [](const QString &dealerId) -> FleetCubit::Loader {
            // dealerId is captured by value, since the loader is kept and run later, when the
            // reference it came from may be gone.
            return [dealerId] { return DeliveryTrackRepository().fleetForDealer(dealerId); };
        };
    }
    return std::make_unique<DeskFleetSource>(DeskFleetSource{
        .make = [loaders = std::move(loaders)](const QString &dealerId,
                                               QWidget *desk) -> std::unique_ptr<DeskFleet> {
            return std::make_unique<TrackingDeskFleet>(loaders(dealerId), desk);
        }});
}

}  // namespace vorna
