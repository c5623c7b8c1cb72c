#pragma once

class QWidget;

namespace vorna {

struct RouteRequest;
class VornaNavigator;

// Opens the route above the page of context; nothing comes back. Does nothing outside a
// navigator.
void openOrderRoute(QWidget *context, RouteRequest request);
// The same on navigator itself (the page that asks may be gone by then).
void openOrderRouteOn(VornaNavigator *navigator, RouteRequest request);

}  // namespace vorna
