/*
 * Pushes a route without making the caller wait. Both entry points meet in openOrderRouteOn(),
 * whose null check covers a context outside a navigator.
 */
#include "open_order_route.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"

namespace vorna {

namespace {

// The request is taken by value, so the coroutine owns its location and extra after the caller
// returns.
QCoro::Task<void> pushOrderRoute(VornaNavigator *navigator, RouteRequest request)
{
    const Owner owner(navigator);
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

}  // namespace

void openOrderRoute(QWidget *context, RouteRequest request)
{
    openOrderRouteOn(VornaNavigator::of(context), std::move(request));
}

void openOrderRouteOn(VornaNavigator *navigator, RouteRequest request)
{
    if (navigator)
        launch(pushOrderRoute(navigator, std::move(request)));
}

}  // namespace vorna
