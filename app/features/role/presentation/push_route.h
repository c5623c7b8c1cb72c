#pragma once

#include "core/navigation/vorna_navigator.h"

#include <QCoro/QCoroTask>

#include <QPointer>

namespace vorna {

// Pushes the route on navigator for a page that does not wait for its result; start it with
// launch().
QCoro::Task<void> pushRoute(QPointer<VornaNavigator> navigator, RouteRequest request);

}  // namespace vorna
