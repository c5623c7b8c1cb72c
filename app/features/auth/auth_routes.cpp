#include "auth_routes.h"

#include "core/feature/feature_registry.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/otp_cubit.h"

#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/session_expired_page.h"

#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "features/auth/data/repository/me_repository.h"

namespace vorna {

namespace {

QCoro::Task<void> registerPushSound(QString userId)
{
    const MeRepository repository;
    co_await repository.registerPushToken(std::move(userId));
}

}  // namespace

void addAuthRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/SessionExpiredPage"),
               [](const RouteState &, QWidget *parent) { return new SessionExpiredPage(parent); });
    routes.add(QStringLiteral("/AuthMethodsPage"),
               [](const RouteState &, QWidget *parent) { return new AuthMethodsPage(parent); });
    routes.add(QStringLiteral("/LoginPage"), [](const RouteState &state, QWidget *parent) {
        return new LoginPage(state.extraOr<LoginPageArgs>({}), parent);
    });
    routes.add(QStringLiteral("/OtpPage"), [](const RouteState &state, QWidget *parent) {
        return withExtra<OtpPageArgs>(
            state, parent, [parent](const OtpPageArgs &args) { return new OtpPage(args, parent); });
    });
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
