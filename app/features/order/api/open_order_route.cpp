#include "open_order_route.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"

namespace vorna {

namespace {

QCoro::Task<void> pushOrderRoute(VornaNavigator *navigator, QString location, std::any extra)
{
    const Owner owner(navigator);
    co_await owner.call(navigator->push(std::move(location), std::move(extra)));
}

}  // namespace

void openOrderRoute(QWidget *context, QString location, std::any extra)
{
    openOrderRouteOn(VornaNavigator::of(context), std::move(location), std::move(extra));
}

void openOrderRouteOn(VornaNavigator *navigator, QString location, std::any extra)
{
    if (navigator)
        launch(pushOrderRoute(navigator, std::move(location), std::move(extra)));
}

}  // namespace vorna
