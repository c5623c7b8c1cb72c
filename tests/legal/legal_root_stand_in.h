#pragma once

// The root widget's part in the legal and name gates, built the way it builds it: the
// identity and settings holders in the window's scope, a session whose end forgets the
// identity, the routes of both gates joined to
// them by the root's own hooks, and a stand-in shell page that records how it was opened.
#include "account_hooks.h"

#include "features/auth/name_gate_routes.h"
#include "features/legal/legal_routes.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/api/setting_cubit.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"

#include "app_root_stand_in.h"

#include <any>
#include <vector>

namespace vorna::test {

class LegalRootStandIn final
{
public:
    LegalRootStandIn()
        : profile(ProfileRepository(), nullptr, nullptr, nullptr)
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&profile);
        scope.provide(&setting);
        scope.provide(&session);
        scope.provideSession(&session);
        session.onEnd([this] { profile.reset(); });
        addLegalRoutes(root.routes, legalAccountHooks());
        addFullNameGateRoute(root.routes, identityNameStore());
        root.routes.add(QStringLiteral("/NavBottom"),
                        [this](const RouteState &state, QWidget *parent) {
                            shellExtras.push_back(state.extra);
                            return new QWidget(parent);
                        });
    }

    // The pages go first, and the pushes that waited for them end before the stand-in does.
    ~LegalRootStandIn()
    {
        delete root.navigator;
        root.navigator = nullptr;
        AppRootStandIn::settle();
    }

    QStringList stack() const { return root.navigator->locations(); }
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(root.navigator->currentPage());
    }
    // The tab the shell was last opened on; none when it has not been opened with one.
    std::optional<int> shellTab() const
    {
        if (shellExtras.empty())
            return std::nullopt;
        if (const int *tab = std::any_cast<int>(&shellExtras.back()))
            return *tab;
        return std::nullopt;
    }

    // The holders outlive the pages that listen to them.
    ProfileCubit profile;
    SettingCubit setting;
    SessionScope session;
    std::vector<std::any> shellExtras;
    AppRootStandIn root;
};

}  // namespace vorna::test
