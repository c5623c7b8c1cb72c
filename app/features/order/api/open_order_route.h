#pragma once

#include <QString>

#include <any>

class QWidget;

namespace vorna {
class VornaNavigator;
}

namespace vorna {

// Opens location with extra above the page of context; nothing comes back. Does nothing
// outside a navigator.
void openOrderRoute(QWidget *context, QString location, std::any extra);
// The same on navigator itself (the page that asks may be gone by then).
void openOrderRouteOn(VornaNavigator *navigator, QString location, std::any extra);

}  // namespace vorna
