#pragma once

// What the root widget gives the sign-in pages, on top of the settings pages' stand-in: the
// two sign-in holders, the identity holder, the steps a finished sign-in hands on (with
// gates the test scripts) and plain pages for the routes that sign-in leads to.
#include "features/auth/api/me_response_model.h"
#include "features/auth/auth_routes.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/otp_cubit.h"
#include "features/auth/presentation/session_start_steps.h"
#include "features/profile/presentation/profile_cubit.h"

#include "../settings/app_root_stand_in.h"

#include <QStringList>

namespace vorna::test {

class SignInStandIn final
{
public:
    // device: animations off by default, so that every change applies at once.
    explicit SignInStandIn(MediaSettings device = {.disableAnimations = true})
        : root(device)
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&otp);
        scope.provide(&login);
        scope.provide(&profile);
        steps.emitFromLogin = [this](const QString &name, const QString &phone,
                                     const MeResponseModel &me) {
            calls << QStringLiteral("identity");
            profile.emitFromLogin(name, phone, me);
        };
        steps.legalGate = [this](QWidget *, const MeResponseModel &) {
            calls << QStringLiteral("legal");
            return answer(legalStops);
        };
        steps.nameGate = [this](QWidget *, const MeResponseModel &) {
            calls << QStringLiteral("name");
            return answer(nameStops);
        };
        scope.provide(&steps);
        addAuthRoutes(root.routes);
        for (const QString &path : {QStringLiteral("/NavBottom"), QStringLiteral("/SupportPage")})
            root.routes.add(
                path, [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    }

    QStringList locations() const { return root.navigator->locations(); }
    QWidget *top() const { return root.navigator->currentPage(); }

    AppRootStandIn root;
    OtpCubit otp;
    LoginCubit login;
    ProfileCubit profile{ProfileRepository(), nullptr, nullptr, nullptr};
    SessionStartSteps steps;
    QStringList calls;
    bool legalStops = false;
    bool nameStops = false;

private:
    static QCoro::Task<bool> answer(bool stops) { co_return stops; }
};

}  // namespace vorna::test
