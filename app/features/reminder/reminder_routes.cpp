#include "reminder_routes.h"

#include "features/reminder/presentation/reminder_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addReminderRoutes(RouteTable &routes)
{
    // An extra a caller passes is not read.
    routes.add(kReminderRoute, [](QWidget *parent) { return new ReminderPage(parent); });
}

void registerReminderFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addReminderRoutes);
}

}  // namespace vorna
