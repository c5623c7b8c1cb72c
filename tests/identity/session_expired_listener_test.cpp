// The session-expired listener around a stand-in root: a navigator, the identity holder and
// the address holders, reset through the steps the root widget registers.
#include "features/auth/data/models/me_response_model.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/bloc/provider.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/session/forced_logout.h"
#include "core/session/session_expired_listener.h"
#include "core/session/session_expired_notifier.h"
#include "core/utils/json_file_store.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "l10n/localizations_scope.h"

#include "app_fixture.h"

#include <QTest>

#include <stdexcept>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

class SessionExpiredListenerTest : public AppFixture
{
protected:
    SessionExpiredListenerTest()
        : m_profile(ProfileRepository(), &m_connectivity, nullptr, &m_stateStore)
        , m_address(&m_storage, &m_stateStore)
        , m_saved(SavedAddressesRepository(), &m_stateStore)
    {
        for (const char *path : {"/HomePage", "/SessionExpiredPage"})
            m_routes.add(QString::fromLatin1(path),
                         [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        auto *navigator = new VornaNavigator(m_routes);
        m_listener = new SessionExpiredListener(navigator, &m_root);
        ProviderScope &scope = ProviderScope::of(&m_root);
        scope.provide(&m_profile);
        scope.provide(&m_address);
        scope.provide(&m_saved);
        appNavigator().attach(navigator);
        navigator->go(QStringLiteral("/HomePage"));
        // What the root widget registers: every holder of the signed-in user.
        ForcedLogout::interfaceSteps().resetHolders = {
            [this](QWidget *context) {
                ++m_resets;
                read<ProfileCubit>(context).reset();
            },
            [](QWidget *context) { read<SavedAddressesCubit>(context).clearForLogout(); },
            [](QWidget *context) { read<AddressCubit>(context).clearForLogout(); },
        };
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_profile.emitFromLogin(
            QStringLiteral("Sita"), QStringLiteral("98"),
            MeResponseModel::fromMap(ordered_json::parse(R"({"user": {"id": "u1"}})")));
        m_address.updateAddress(QStringLiteral("Thamel"), QStringLiteral("27.7,85.3"));
        m_saved.addAddress(m_address.state());
        m_storage.setIsOnboarded();
    }
    ~SessionExpiredListenerTest() override
    {
        ForcedLogout::interfaceSteps() = {};
        appNavigator().attach(nullptr);
    }

    QStringList locations() const
    {
        auto *navigator = appNavigator().currentState<VornaNavigator>();
        return navigator ? navigator->locations() : QStringList();
    }
    void finish()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_listener || !m_listener->busy(); }));
    }

    RouteTable m_routes;
    QWidget m_root;
    ProfileCubit m_profile;
    AddressCubit m_address;
    SavedAddressesCubit m_saved;
    QPointer<SessionExpiredListener> m_listener;
    int m_resets = 0;
};

TEST_F(SessionExpiredListenerTest, TheFirstSignalSignsOutAndShowsThePage)
{
    applyLocale(&m_root, QLocale(QStringLiteral("en")));
    m_root.resize(360, 640);
    m_root.show();
    QWidget *page = appNavigator().currentState<VornaNavigator>()->currentPage();
    showCoachTour(page, {{.target = [page] { return page; }, .title = "Orders"}},
                  QStringLiteral("home"));
    ASSERT_NE(activeCoachTour(), nullptr);
    sessionExpiredNotifier().notify();
    EXPECT_TRUE(m_listener->busy());
    sessionExpiredNotifier().notify();  // while busy: dropped
    finish();
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(m_resets, 1);
    EXPECT_EQ(locations(), QStringList{"/SessionExpiredPage"});
    EXPECT_EQ(activeCoachTour(), nullptr);
    EXPECT_FALSE(m_storage.getCoachTourSeen(QStringLiteral("home"))) << "hidden, not seen";
    EXPECT_TRUE(m_storage.getIsOnboarded()) << "device preferences stay";
    EXPECT_EQ(m_storage.rawItem(QStringLiteral("userType")), nullptr) << "the user's entries go";

    // None of the user's identity or addresses is left for the next start.
    EXPECT_TRUE(m_profile.state().is<ProfileInitial>());
    EXPECT_FALSE(m_stateStore.contains(ProfileCubit::storageKey()));
    EXPECT_TRUE(ProfileCubit(ProfileRepository(), nullptr, nullptr, &m_stateStore)
                    .state()
                    .is<ProfileInitial>());
    EXPECT_TRUE(AddressCubit(&m_storage, &m_stateStore).state() == AddressState{});
    EXPECT_TRUE(
        SavedAddressesCubit(SavedAddressesRepository(), &m_stateStore).state().addresses.empty());

    // A later value is acted on again.
    sessionExpiredNotifier().notify();
    finish();
    EXPECT_EQ(m_resets, 2);
}

TEST_F(SessionExpiredListenerTest, AFailingStepStillReachesThePage)
{
    ForcedLogout::interfaceSteps().resetHolders.insert(
        ForcedLogout::interfaceSteps().resetHolders.begin(),
        [](QWidget *) { throw std::runtime_error("holder gone"); });
    sessionExpiredNotifier().notify();
    finish();
    EXPECT_EQ(m_resets, 1);
    EXPECT_EQ(locations(), QStringList{"/SessionExpiredPage"});
    EXPECT_TRUE(signedOut());
}

TEST_F(SessionExpiredListenerTest, GoneBeforeTheTokensAreClearedItStillClearsTheStores)
{
    sessionExpiredNotifier().notify();
    delete m_listener;  // the navigator goes with it
    EXPECT_TRUE(QTest::qWaitFor([&] { return signedOut(); }));
    EXPECT_EQ(m_resets, 0);
}

}  // namespace
}  // namespace vorna::test
