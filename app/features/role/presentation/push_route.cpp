#include "push_route.h"

namespace vorna {

QCoro::Task<void> pushRoute(QPointer<VornaNavigator> navigator, QString location, std::any extra)
{
    auto pushed = navigator->push(std::move(location), std::move(extra));
    co_await std::move(pushed);
}

}  // namespace vorna
