#pragma once

namespace vorna {

class RouteTable;

// "/AppearancePage". The page edits the process-wide AppearanceCubit that the root widget
// provides.
void addAppearanceRoutes(RouteTable &routes);

}  // namespace vorna
