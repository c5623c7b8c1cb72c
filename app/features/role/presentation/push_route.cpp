/*
 * Moves the request's location and extra into the push, then awaits its outcome.
 */
#include "push_route.h"

namespace vorna {

QCoro::Task<void> pushRoute(QPointer<VornaNavigator> navigator, RouteRequest request)
{
    auto pushed = navigator->push(std::move(request.location), std::move(request.extra));
    co_await std::move(pushed);
}

}  // namespace vorna
