#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/AppearancePage". The page edits the process-wide AppearanceCubit that the root widget
// provides.
void addAppearanceRoutes(RouteTable &routes);

// The appearance page and its holder, a preference of the device.
void registerAppearanceFeature(FeatureRegistry &registry);

}  // namespace vorna
