#pragma once

namespace vorna {

class RouteTable;

// "/TutorialPage": the slides of the UserType given as the extra, or the customer's.
void addTutorialRoutes(RouteTable &routes);

}  // namespace vorna
