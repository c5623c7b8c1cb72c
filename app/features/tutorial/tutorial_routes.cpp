#include "tutorial_routes.h"

#include "core/feature/feature_registry.h"

#include "features/tutorial/presentation/tutorial_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addTutorialRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/TutorialPage"), [](const RouteState &state, QWidget *parent) {
        const UserType *role = std::any_cast<UserType>(&state.extra);
        return new TutorialPage(role ? std::optional<UserType>(*role) : std::nullopt, parent);
    });
}

void registerTutorialFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTutorialRoutes);
}

}  // namespace vorna
