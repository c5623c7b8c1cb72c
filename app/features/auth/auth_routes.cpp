#include "auth_routes.h"

#include "core/feature/feature_registry.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/otp_cubit.h"

#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/session_expired_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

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
    registry.addRoutes(addAuthRoutes);
    registry.provideForSession<OtpCubit>();
    registry.provideForSession<LoginCubit>();
}

}  // namespace vorna
