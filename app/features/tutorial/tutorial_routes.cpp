/*
 * Connects the tutorial's route to TutorialPage through the feature registry; the optional role
 * passes unchanged to the page, where an empty one leads to the customer's slides.
 */
#include "tutorial_routes.h"

#include "core/feature/feature_registry.h"

#include "features/tutorial/presentation/tutorial_page.h"

#include "core/navigation/route_table.h"
#include "features/tutorial/api/tutorial_routes.h"

namespace vorna {

void addTutorialRoutes(RouteTable &routes)
{
    routes.add(kTutorialRoute, [](const std::optional<UserType> &role, QWidget *parent) {
        return new TutorialPage(role, parent);
    });
}

void registerTutorialFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTutorialRoutes);
}

}  // namespace vorna
