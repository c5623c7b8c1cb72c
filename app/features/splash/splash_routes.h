#pragma once

namespace vorna {

class RouteTable;

// "/", the splash page.
void addSplashRoutes(RouteTable &routes);

}  // namespace vorna
