#include "role_routes.h"

#include "core/feature/feature_registry.h"

#include "features/role/presentation/role_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addRoleRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/RolePage"), [](const RouteState &state, QWidget *parent) {
        const auto *args = std::any_cast<RoleSwitchArgs>(&state.extra);
        return new RolePage(args ? std::optional<RoleSwitchArgs>(*args) : std::nullopt, parent);
    });
}

void registerRoleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addRoleRoutes);
}

}  // namespace vorna
