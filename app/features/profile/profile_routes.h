#pragma once

namespace vorna {

class RouteTable;

// "/ProfilePage", and the e-mail and phone change pages it opens.
void addProfileRoutes(RouteTable &routes);

}  // namespace vorna
