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

namespace vorna {

void addAuthRoutes(RouteTable &routes)
{
    routes.add(kSessionExpiredRoute,
               [](const RouteState &, QWidget *parent) { return new SessionExpiredPage(parent); });
    routes.add(kAuthMethodsRoute,
               [](const RouteState &, QWidget *parent) { return new AuthMethodsPage(parent); });
    routes.add(kLoginRoute, [](const std::optional<LoginPageArgs> &args, QWidget *parent) {
        return new LoginPage(args.value_or(LoginPageArgs{}), parent);
    });
    routes.add(kOtpRoute,
               [](const OtpPageArgs &args, QWidget *parent) { return new OtpPage(args, parent); });
}

void registerAuthFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAuthRoutes);
    registry.provideForSession<OtpCubit>();
    registry.provideForSession<LoginCubit>();
}

}  // namespace vorna
