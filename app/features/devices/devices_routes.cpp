/*
 * Puts the feature's pages into the app's route table. registerDevicesFeature hands the function
 * addDevicesRoutes to the registry, and that function ties each route to a builder which makes the
 * page together with the cubit it needs.
 */
#include "devices_routes.h"

#include "presentation/ai_integrations_page.h"
#include "presentation/devices_all_page.h"
#include "presentation/devices_page.h"
#include "presentation/sessions_all_cubit.h"
#include "presentation/sessions_cubit.h"

#include "features/devices/api/devices_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addDevicesRoutes(RouteTable &routes)
{
    routes.add(kDevicesRoute, [](QWidget *parent) {
        return new DevicesPage(
            std::make_unique<SessionsCubit>(SessionsRepository(), DevicesPage::kShown), parent);
    });
    routes.add(kDevicesAllRoute, [](const RouteState &state, QWidget *parent) {
        const DevicesListKind kind =
            devicesListKindFrom(state.query.queryItemValue(QStringLiteral("kind")));
        // Only the devices kind gets a cubit; DevicesAllPage takes null as the sign to read
        // entries kept on this device. A query without a kind counts as devices.
        return new DevicesAllPage(kind,
                                  kind == DevicesListKind::devices
                                      ? std::make_unique<SessionsAllCubit>()
                                      : nullptr,
                                  parent);
    });
    routes.add(kAiIntegrationsRoute, [](QWidget *parent) {
        return new AiIntegrationsPage(std::make_unique<SessionsCubit>(), parent);
    });
}

void registerDevicesFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addDevicesRoutes);
}

}  // namespace vorna
