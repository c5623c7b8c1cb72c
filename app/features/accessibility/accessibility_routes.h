#pragma once

namespace vorna {

class RouteTable;

// "/AccessibilityPage". The page edits the process-wide AccessibilityCubit that the root
// widget provides, beside the AccessibilityMediaQuery over the whole app.
void addAccessibilityRoutes(RouteTable &routes);

}  // namespace vorna
