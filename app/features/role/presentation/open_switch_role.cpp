/*
 * Leads a signed-in user to the role page in switch mode. openSwitchRole notes the current role,
 * starts a delayed loader and awaits the account document. The loader is cleared on success and on
 * failure before anything else is shown. Then either the error snack appears or the page is
 * pushed.
 */
#include "open_switch_role.h"

#include "features/auth/api/me_repository.h"
#include "features/role/domain/role_switch_args.h"
#include "features/role/presentation/push_route.h"
#include "features/role/presentation/widgets/role_switch_loader.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/user_type/active_role.h"
#include "core/utils/clock.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QPointer>

#include <optional>

namespace vorna {

namespace {

QCoro::Task<std::optional<MeResponseModel>> fetchAccount()
{
    try {
        // The repository and its task live in this coroutine's frame, so both last until the await
        // is over.
        const MeRepository repository;
        auto me = repository.getMe();
        co_return co_await std::move(me);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace

VornaRole currentVornaRole(const ActiveRole &activeRole)
{
    if (activeRole.userType() == UserType::admin)
        return VornaRole::admin;
    return vornaRoleOf(activeRole.displayUserType());
}

QCoro::Task<void> openSwitchRole(QWidget *context)
{
    const Owner owner(context);
    const VornaRole current = currentVornaRole(read<ActiveRole>(context));
    // The loader shows only when the fetch is still running after the delay.
    auto loader = std::make_shared<QPointer<RoleSwitchLoader>>();
    // The timer may fire after the widget is gone, so its callback checks this pointer first.
    const QPointer<QWidget> guard(context);
    const Clock::TimerId timer =
        Clock::current().startTimer(kSwitchRoleLoaderDelay, [loader, guard] {
            if (guard)
                *loader = RoleSwitchLoader::open(guard);
        });
    // Whatever happens to the fetch or the page, no loader is left over the window.
    const auto closeLoader = [loader, timer] {
        Clock::current().cancelTimer(timer);
        // A loader that never opened or is already destroyed leaves a null pointer here, and
        // deleting null does nothing.
        delete loader->data();
    };
    std::optional<MeResponseModel> me;
    try {
        me = co_await owner.call(fetchAccount());
    } catch (...) {
        closeLoader();
        throw;
    }
    closeLoader();
    if (!me) {
        showSnack(context, l10n::somethingWentWrong(context), SnackType::error);
        co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(context))
        launch(pushRoute(navigator, {kRoleRoute, RoleSwitchArgs::from(current, *me)}));
}

}  // namespace vorna
