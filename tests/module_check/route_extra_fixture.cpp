// Compiled twice by the route type check: with the extra type the route declares, which must
// compile, and with another type, which must not.
#include "core/navigation/vorna_navigator.h"

namespace {

struct CountArgs final
{
    int count = 0;
};

inline constexpr vorna::Route<CountArgs, bool> kCountRoute{"/CountPage"};

}  // namespace

QCoro::Task<bool> openCount(vorna::VornaNavigator &navigator)
{
    const std::optional<bool> confirmed = co_await navigator.push(kCountRoute, VORNA_FIXTURE_EXTRA);
    co_return confirmed.value_or(false);
}
