/*
 * Maps the inbox route to a factory that builds a new NotificationPage under the given parent, and
 * hands that mapping to the feature registry as a function to run on a RouteTable.
 */
#include "notification_routes.h"

#include "features/notification/presentation/notification_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addNotificationRoutes(RouteTable &routes)
{
    routes.add(kNotificationRoute,
               [](const RouteState &, QWidget *parent) { return new NotificationPage(parent); });
}

void registerNotificationFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addNotificationRoutes);
}

}  // namespace vorna
