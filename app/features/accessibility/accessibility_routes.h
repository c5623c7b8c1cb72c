#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/AccessibilityPage". The page edits the process-wide AccessibilityCubit that the root
// widget provides, beside the AccessibilityMediaQuery over the whole app.
void addAccessibilityRoutes(RouteTable &routes);

// The accessibility page and its holder, a preference of the device.
void registerAccessibilityFeature(FeatureRegistry &registry);

}  // namespace vorna
