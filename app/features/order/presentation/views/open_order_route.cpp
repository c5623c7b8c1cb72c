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
    if (VornaNavigator *navigator = VornaNavigator::of(context))
        launch(pushOrderRoute(navigator, std::move(location), std::move(extra)));
}

}  // namespace vorna
