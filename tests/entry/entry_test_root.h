#pragma once

// What the entry pages need of the root widget: the stand-in root of the settings pages,
// the identity holder provided as the active role, the routes of the role, onboarding and
// tutorial pages and a legal gate the test scripts.
#include "features/auth/api/me_response_model.h"
#include "features/onboard/onboard_routes.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/role/role_routes.h"
#include "features/tutorial/tutorial_routes.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <QCoro/QCoroTask>

namespace vorna::test {

class EntryPageTest : public AppFixture
{
protected:
    EntryPageTest()
        : m_profile(ProfileRepository(), &m_connectivity, nullptr, &m_stateStore)
    {
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_profile);
        addRoleRoutes(m_root->routes);
        addOnboardRoutes(m_root->routes, [this](QWidget *context) { return legalGate(context); });
        addTutorialRoutes(m_root->routes);
    }

    // The pages go first; the waits of their pushes end on the next turn of the loop.
    ~EntryPageTest() override
    {
        m_root.reset();
        QCoreApplication::sendPostedEvents();
    }

    // The account of the signed-in user, from the "/me" document me.
    void signInAs(const char *me)
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_profile.emitFromLogin(QStringLiteral("Sita"), QStringLiteral("9800000001"),
                                MeResponseModel::fromMap(nlohmann::ordered_json::parse(me)));
    }

    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    QStringList locations() const { return m_root->navigator->locations(); }

    // The legal gate: takes over when a document is pending, by opening the acceptance page.
    QCoro::Task<bool> legalGate(QWidget *context)
    {
        ++m_gateRuns;
        if (!m_legalPending)
            co_return false;
        if (VornaNavigator *navigator = VornaNavigator::of(context))
            navigator->go(QStringLiteral("/LegalAcceptancePage"));
        co_return true;
    }

    ProfileCubit m_profile;
    // Goes before the identity holder the pages read.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
    bool m_legalPending = false;
    int m_gateRuns = 0;
};

}  // namespace vorna::test
