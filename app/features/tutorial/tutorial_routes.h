#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/TutorialPage": the slides of the UserType given as the extra, or the customer's.
void addTutorialRoutes(RouteTable &routes);

// The feature's routes.
void registerTutorialFeature(FeatureRegistry &registry);

}  // namespace vorna
