/*
 * Registers the linked page's route apart from the feature's holders; the route's factory makes a
 * new LinkedPage under the parent it is given.
 */
#include "linked_page_routes.h"
#include "linked_routes.h"

#include "features/linked/presentation/linked_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addLinkedRoutes(RouteTable &routes)
{
    routes.add(kLinkedRoute, [](QWidget *parent) { return new LinkedPage(parent); });
}

void registerLinkedPageFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addLinkedRoutes);
}

}  // namespace vorna
