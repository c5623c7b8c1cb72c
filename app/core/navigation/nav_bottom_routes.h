#pragma once

namespace vorna {

class RouteTable;

// "/NavBottom": the tab shell. initialTab from the query (an integer), else an integer
// extra; openSavedAddresses when the query says "true".
void addNavBottomRoutes(RouteTable &routes);

}  // namespace vorna
