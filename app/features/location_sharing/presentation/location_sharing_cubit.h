#pragma once

#include "location_sharing_state.h"

#include "features/location_sharing/domain/consent_store.h"
#include "features/location_sharing/domain/delivery_location_sharer.h"
#include "features/location_sharing/domain/location_gateway.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

// Decides whether the signed-in agent's position is shared, and for which orders: the
// orders assigned to the agent that are out for delivery or arrived, once the agent has
// consented, the location service is on and the permission is given. Lives for the whole
// process. With platformSupported off (this build) it stays idle and asks nothing.
class LocationSharingCubit final : public Cubit<LocationSharingState>
{
public:
    // Made once for the process; each refresh reads who is signed in.
    static constexpr bool keptAcrossUsers = true;

    struct Agent
    {
        QString dealerId;
        QString userId;
    };
    // The signed-in member, or none.
    using AgentLookup = std::function<std::optional<Agent>()>;

    static constexpr std::chrono::seconds kRefreshPeriod{60};
    static constexpr int kOrderLimit = 20;

    struct Parts
    {
        std::shared_ptr<ConsentStore> consentStore;
        AgentLookup agentLookup;
        std::unique_ptr<DeliveryLocationSharer> sharer;
        std::shared_ptr<LocationGateway> gateway;
        bool platformSupported = false;
        OrderV2Repository orders{};
    };

    explicit LocationSharingCubit(Parts parts, Clock &clock = Clock::current());
    ~LocationSharingCubit() override;

    bool platformSupported() const { return m_platformSupported; }
    DeliveryLocationSharer &sharer() const { return *m_sharer; }

    // Arms the periodic refresh once, then refreshes.
    void start();
    // Re-evaluates everything; one at a time, calls meanwhile collapse into one more run.
    QCoro::Task<void> refresh();
    QCoro::Task<void> acceptConsent();
    QCoro::Task<void> requestPermission();
    void openLocationSettings();
    QCoro::Task<void> retrySensor();
    // Stops the timer and the sharer, then closes the holder.
    QCoro::Task<void> close();

private:
    QCoro::Task<void> refreshOnce();
    QCoro::Task<void> stopSharing();
    void scheduleTick();
    void onSensorChange(bool failing);
    void publish(LocationSharingState state);

    std::shared_ptr<ConsentStore> m_consentStore;
    AgentLookup m_agentLookup;
    std::unique_ptr<DeliveryLocationSharer> m_sharer;
    std::shared_ptr<LocationGateway> m_gateway;
    bool m_platformSupported;
    OrderV2Repository m_orders;
    Clock *m_clock;
    std::optional<Clock::TimerId> m_timer;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    Subscription m_droppedOrders;
    Subscription m_sensorChanges;
};

}  // namespace vorna
