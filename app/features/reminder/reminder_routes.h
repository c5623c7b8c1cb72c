/*
 * Declares how the reminder page's route reaches the route table.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addReminderRoutes(RouteTable &routes);
void registerReminderFeature(FeatureRegistry &registry);

}  // namespace vorna
