/*
 * Declares the functions that add the feedback feature to the application.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addFeedbackRoutes(RouteTable &routes);
void registerFeedbackFeature(FeatureRegistry &registry);

}  // namespace vorna
