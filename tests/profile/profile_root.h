#pragma once

// The root stand-in with what the profile and address pages read besides: the identity
// holder, the two address holders and their routes.
#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/business/presentation/widgets/agent_employer_card.h"
#include "features/linked/presentation/unlink_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_role_cards.h"
#include "features/profile/profile_routes.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/setting_routes.h"

#include "core/navigation/vorna_navigator.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "../settings/app_root_stand_in.h"
#include "app_fixture.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

namespace vorna::test {

class ProfileRoot final
{
public:
    ProfileRoot()
        : m_stand(std::make_unique<AppRootStandIn>())
        , root(*m_stand)
    {
        ProviderScope &scope = ProviderScope::of(&root.window);
        scope.provide(&profile);
        scope.provide(&address);
        scope.provide(&saved);
        scope.provide<BusinessUnlink>(&unlink);
        scope.provide(&roleCards);
        addProfileRoutes(root.routes);
        addSettingRoutes(root.routes);
    }

    // Null when the current page is of another type, such as the error page of an unknown route.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(root.navigator->currentPage());
    }

    // The pages' pushes end on the next turn of the event loop after the navigator goes.
    ~ProfileRoot()
    {
        // Dropped here, not left to member destruction, so that settle() runs with the window gone
        // but the holders still alive. The root reference dangles from this line on.
        m_stand.reset();
        AppRootStandIn::settle();
    }

    ProfileCubit profile;
    AddressCubit address;
    SavedAddressesCubit saved;
    UnlinkCubit unlink;
    // The root's cards.
    ProfileRoleCards roleCards{
        .employerCard = [](const QString &dealerId,
                           QWidget *parent) { return new AgentEmployerCard(dealerId, {}, parent); },
        .adminAccessCard = [](QWidget *parent) { return new AdminAccessCard(parent); }};

private:
    // Must stay declared before root: members are initialised in declaration order, and root binds
    // to the object this owns.
    std::unique_ptr<AppRootStandIn> m_stand;

public:
    AppRootStandIn &root;
};

// Signed in on the fake server.
class ProfileTest : public AppFixture
{
protected:
    ProfileTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Paths are given without the version: "/me" is scripted as "/v2/me".
    void answer(const QByteArray &method, const QByteArray &path, const QByteArray &body = "{}",
                int status = 200)
    {
        m_server.on(method, "/v2" + path, ScriptedResponse::json(status, body));
    }
    int count(const QByteArray &method, const QByteArray &path) const
    {
        return m_server.requestCount(method, "/v2" + path);
    }
    static DailogueYesNoBottomSheet *confirmSheet()
    {
        return openSheet<DailogueYesNoBottomSheet>();
    }
    // The toast on screen, else the window's snack bar; empty when neither shows.
    static QString snackText(const QWidget *window)
    {
        if (const SnackPanel *toast = currentToast())
            return toast->message();
        const SnackPanel *bar = currentSnackBar(window);
        return bar ? bar->message() : QString();
    }
    QByteArray lastBody(const QByteArray &method, const QByteArray &path) const
    {
        // Runs from the newest request back, so a repeated call yields its latest body. The signed
        // index lets an empty list start at -1 and skip the loop.
        for (qsizetype i = m_server.requests().size() - 1; i >= 0; --i) {
            const RecordedRequest &request = m_server.requests()[i];
            if (request.method == method && request.path == "/v2" + path)
                return request.body;
        }
        return {};
    }
};

}  // namespace vorna::test
