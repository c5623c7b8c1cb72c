/*
 * Connects the help page to the app: the registry is handed a function that adds the FAQ route,
 * and the route builds each page with a new cubit of its own.
 */
#include "faq_routes.h"

#include "presentation/faq_cubit.h"
#include "presentation/faq_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addFaqRoutes(RouteTable &routes)
{
    routes.add(kFaqRoute,
               [](QWidget *parent) { return new FaqPage(std::make_unique<FaqCubit>(), parent); });
}

void registerFaqFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addFaqRoutes);
}

}  // namespace vorna
