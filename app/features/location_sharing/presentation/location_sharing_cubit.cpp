/*
 * Decides whether the agent's position is shared and publishes the outcome as a state.
 * refreshOnce() checks agent, orders, consent, location service and permission in turn; the first
 * one missing stops sharing and sets the matching state, and only when all are there does the
 * sharer get the orders. The timer, a dropped order and the consent and permission actions lead
 * back to refresh(), which runs one pass at a time. Awaits go through an owner handle, and
 * OwnerGone ends work whose cubit no longer exists.
 */
#include "location_sharing_cubit.h"

#include "core/bloc/owner.h"

#include <QSet>

namespace vorna {

namespace {

// An undetermined permission counts as missing, so sharing needs a clear whileInUse or always.
bool needsPermission(LocationPermission permission)
{
    return permission == LocationPermission::denied ||
           permission == LocationPermission::deniedForever ||
           permission == LocationPermission::unableToDetermine;
}

}  // namespace

LocationSharingCubit::LocationSharingCubit(Parts parts, Clock &clock)
    : Cubit(LocationSharingIdle{})
    , m_consentStore(std::move(parts.consentStore))
    , m_agentLookup(std::move(parts.agentLookup))
    , m_sharer(std::move(parts.sharer))
    , m_gateway(std::move(parts.gateway))
    , m_platformSupported(parts.platformSupported)
    , m_orders(std::move(parts.orders))
    , m_clock(&clock)
{
    // The event carries no order id, so a full refresh brings the state in line with the orders
    // left.
    m_droppedOrders =
        m_sharer->listenDroppedOrders([this](const SharerEvent &) { launch(refresh()); });
    m_sensorChanges = m_sharer->listenSensorFailingChanges(
        [this](const bool &failing) { onSensorChange(failing); });
}

LocationSharingCubit::~LocationSharingCubit()
{
    if (m_timer)
        m_clock->cancelTimer(*m_timer);
}

void LocationSharingCubit::publish(LocationSharingState state)
{
    // Idle is one value: idle again is no news.
    if (state.is<LocationSharingIdle>() && this->state().is<LocationSharingIdle>())
        return;
    emit(std::move(state));
}

void LocationSharingCubit::start()
{
    // A second start() refreshes again but adds no second timer.
    if (!m_timer)
        scheduleTick();
    launch(refresh());
}

void LocationSharingCubit::scheduleTick()
{
    const LifetimeGuard guard = lifetime();
    m_timer = m_clock->startTimer(kRefreshPeriod, [this, guard] {
        if (!guard || isClosed())
            return;
        // Each tick sets the next timer before it refreshes, so a failing refresh does not end the
        // series.
        scheduleTick();
        launch(refresh());
    });
}

QCoro::Task<void> LocationSharingCubit::refresh()
{
    if (!m_platformSupported)
        co_return;
    // A call during a running pass returns without waiting for it. Three such calls lead to a
    // single further pass.
    if (m_refreshing) {
        m_refreshAgain = true;
        co_return;
    }
    m_refreshing = true;
    const Owner owner = this->owner();
    try {
        do {
            m_refreshAgain = false;
            co_await owner.call(refreshOnce());
        } while (m_refreshAgain);
    } catch (const OwnerGone &) {
        // The cubit is gone, so m_refreshing must not be touched.
        throw;
    } catch (...) {
        // Left set, the flag would make every later refresh() return without doing anything.
        m_refreshing = false;
        throw;
    }
    m_refreshing = false;
}

QCoro::Task<void> LocationSharingCubit::stopSharing()
{
    const Owner owner = this->owner();
    co_await owner.call(m_sharer->setOrders({}));
}

QCoro::Task<void> LocationSharingCubit::refreshOnce()
{
    const Owner owner = this->owner();
    const std::optional<Agent> agent = m_agentLookup ? m_agentLookup() : std::nullopt;
    if (!agent || agent->dealerId.isEmpty() || agent->userId.isEmpty()) {
        co_await owner.call(stopSharing());
        co_return publish(LocationSharingIdle{});
    }
    const OrderV2Repository orders = m_orders.ownedBy(owner);
    const OrderV2Repository::DealerListQuery query{
        .assignedTo = agent->userId,
        .dealerId = agent->dealerId,
        .limit = kOrderLimit,
        .status = QStringLiteral("out_for_delivery,arrived"),
    };
    auto listed = co_await owner.attempt(asApiFailure(orders.listForDealer(query)));
    if (!listed)
        co_return;  // the state and the shared orders stay until a later refresh
    QStringList ids;
    for (const OrderV2Model &order : listed->items) {
        // Repeated ids are skipped and the limit is applied to the answer as well, whatever it
        // holds.
        if (ids.size() < kOrderLimit && !ids.contains(order.id))
            ids.append(order.id);
    }
    if (ids.isEmpty()) {
        co_await owner.call(stopSharing());
        co_return publish(LocationSharingIdle{});
    }
    // Local pointers, here and for the gateway below, keep these objects alive across the awaits
    // even if the cubit is destroyed.
    const std::shared_ptr<ConsentStore> consent = m_consentStore;
    // Consent comes before the service and permission checks, so an agent who has not agreed is
    // asked for that first.
    const bool consented = co_await owner.call(consent->hasConsented(agent->userId), consent);
    if (!consented) {
        co_await owner.call(stopSharing());
        co_return publish(LocationSharingNeedsConsent{});
    }
    const std::shared_ptr<LocationGateway> gateway = m_gateway;
    const bool serviceOn = co_await owner.call(gateway->isLocationServiceEnabled(), gateway);
    if (!serviceOn) {
        co_await owner.call(stopSharing());
        co_return publish(LocationSharingServiceOff{});
    }
    const LocationPermission permission = co_await owner.call(gateway->checkPermission(), gateway);
    if (needsPermission(permission)) {
        co_await owner.call(stopSharing());
        co_return publish(LocationSharingNeedsPermission{
            .permanent = permission == LocationPermission::deniedForever});
    }
    co_await owner.call(m_sharer->setOrders(ids));
    // The sharer keeps its failing mark when it is given orders again, so a routine refresh does
    // not show a failed sensor as active.
    if (m_sharer->sensorFailing())
        publish(LocationSharingSensorFailed{ids});
    else
        publish(LocationSharingActive{ids});
}

QCoro::Task<void> LocationSharingCubit::acceptConsent()
{
    const Owner owner = this->owner();
    const std::optional<Agent> agent = m_agentLookup ? m_agentLookup() : std::nullopt;
    if (agent && !agent->userId.isEmpty()) {
        const std::shared_ptr<ConsentStore> consent = m_consentStore;
        co_await owner.call(consent->setConsented(agent->userId), consent);
    }
    const std::shared_ptr<LocationGateway> gateway = m_gateway;
    const LocationPermission permission = co_await owner.call(gateway->checkPermission(), gateway);
    // Only a plain denial is followed by a request. A permanent or undetermined one is left to
    // refresh(), which publishes the state for a missing permission.
    if (permission == LocationPermission::denied)
        co_await owner.call(gateway->requestPermission(), gateway);
    // refresh() reads the consent back from the store, so one that could not be written is asked
    // for again.
    co_await owner.call(refresh());
}

QCoro::Task<void> LocationSharingCubit::requestPermission()
{
    const Owner owner = this->owner();
    const std::shared_ptr<LocationGateway> gateway = m_gateway;
    const LocationPermission permission = co_await owner.call(gateway->checkPermission(), gateway);
    // After a permanent denial the app settings open instead of a request. The refresh below does
    // not wait for what the user changes there.
    if (permission == LocationPermission::deniedForever)
        gateway->openAppSettings();
    else
        co_await owner.call(gateway->requestPermission(), gateway);
    co_await owner.call(refresh());
}

void LocationSharingCubit::openLocationSettings()
{
    m_gateway->openLocationSettings();
}

QCoro::Task<void> LocationSharingCubit::retrySensor()
{
    // Subscribing comes first, but the failing mark stays until an accurate fix arrives, so the
    // refresh may still publish the failed state.
    m_sharer->retrySensor();
    return refresh();
}

QCoro::Task<void> LocationSharingCubit::close()
{
    const Owner owner = this->owner();
    if (m_timer)
        m_clock->cancelTimer(*m_timer);
    m_timer.reset();
    // Both listeners end before dispose(), so nothing the sharer announces while stopping can
    // start a refresh or publish a state.
    m_droppedOrders = {};
    m_sensorChanges = {};
    co_await owner.call(m_sharer->dispose());
    Cubit::close();
}

void LocationSharingCubit::onSensorChange(bool failing)
{
    // Only the two states with shared orders follow the sensor, each passing its order ids to the
    // other. In the remaining states a report changes nothing.
    if (const auto *active = state().as<LocationSharingActive>(); active && failing)
        publish(LocationSharingSensorFailed{active->orderIds});
    else if (const auto *failed = state().as<LocationSharingSensorFailed>(); failed && !failing)
        publish(LocationSharingActive{failed->orderIds});
}

}  // namespace vorna
