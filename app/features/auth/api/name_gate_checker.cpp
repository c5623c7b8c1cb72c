/*
 * Decides whether the name page is needed and launches its push without awaiting the page.
 */
#include "name_gate_checker.h"

#include "core/bloc/owner.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"

namespace vorna {

namespace {

// Takes me by value: the coroutine's frame keeps its own account, which may be needed after
// check's reference has ended.
QCoro::Task<void> openNamePage(VornaNavigator *navigator, MeResponseModel me)
{
    const Owner owner(navigator);
    QCoro::Task<void> shown = navigator->push(kFullNameGateRoute, std::move(me));
    co_await owner.call(std::move(shown));
}

}  // namespace

bool NameGateChecker::check(QWidget *context, const MeResponseModel &me)
{
    if (me.onboarding.hasName || !context)
        return false;
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        return false;
    launch(openNamePage(navigator, me));
    return true;
}

}  // namespace vorna
