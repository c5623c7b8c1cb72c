/*
 * Plugs sign-in into the app: the registry gets the page routes, the two cubits provided for a
 * session and an app-wide push sound. Pages are built by the route callbacks when called, under
 * the parent passed in, and the push sound leads to the account repository through
 * registerPushSound.
 */
#include "auth_routes.h"

#include "core/feature/feature_registry.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/otp_cubit.h"

#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/session_expired_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "features/auth/api/me_repository.h"

namespace vorna {

namespace {

QCoro::Task<void> registerPushSound(QString userId)
{
    // Lives in the coroutine's frame, so it lasts across the await below.
    const MeRepository repository;
    co_await repository.registerPushToken(std::move(userId));
}

}  // namespace

void addAuthRoutes(RouteTable &routes)
{
    routes.add(kSessionExpiredRoute,
               [](const RouteState &, QWidget *parent) { return new SessionExpiredPage(parent); });
    routes.add(kAuthMethodsRoute,
               [](const RouteState &, QWidget *parent) { return new AuthMethodsPage(parent); });
    // Login can be opened without arguments and then gets a default LoginPageArgs; the OTP route
    // below takes its arguments directly and has no such fallback.
    routes.add(kLoginRoute, [](const std::optional<LoginPageArgs> &args, QWidget *parent) {
        return new LoginPage(args.value_or(LoginPageArgs{}), parent);
    });
    routes.add(kOtpRoute,
               [](const OtpPageArgs &args, QWidget *parent) { return new OtpPage(args, parent); });
}

void registerAuthFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellPushSound>([](QWidget *) { return makeShellPushSound(); });
    registry.addRoutes(addAuthRoutes);
    registry.provideForSession<OtpCubit>();
    registry.provideForSession<LoginCubit>();
}

std::unique_ptr<ShellPushSound> makeShellPushSound()
{
    return std::make_unique<ShellPushSound>(ShellPushSound{.registerFor = registerPushSound});
}

}  // namespace vorna
