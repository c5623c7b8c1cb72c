// The session-expired listener around a stand-in root: a navigator, the identity holder and
// the address holders of a session scope, which the listener ends.
#include "features/auth/api/me_response_model.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/session/session_expired_listener.h"
#include "core/session/session_expired_notifier.h"
#include "core/utils/json_file_store.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "l10n/localizations_scope.h"

#include "app_fixture.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Sends session-expired signals to the real listener in a small widget tree and checks what
// remains. A signal makes it sign out, end m_session and move the navigator to the expired page;
// the work continues in the event loop, so tests wait with finish before checking. The session's
// end handler counts in m_resets and resets m_profile. Cubits built afterwards on the same stores
// stand for the next start of the app.
class SessionExpiredListenerTest : public AppFixture
{
protected:
    SessionExpiredListenerTest()
        : m_profile(ProfileRepository(), &m_connectivity, nullptr, &m_stateStore)
    {
        // The pages are bare widgets, since the tests look at locations and not at content.
        for (const char *path : {"/HomePage", "/SessionExpiredPage"})
            m_routes.add(QString::fromLatin1(path),
                         [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        // Created without a parent because it is handed to the listener, and deleting the listener
        // deletes it as well.
        auto *navigator = new VornaNavigator(m_routes);
        m_listener = new SessionExpiredListener(navigator, &m_root);
        ProviderScope &scope = ProviderScope::of(&m_root);
        // Provided by address, so the fixture keeps ownership and the holder outlives the session;
        // its end only resets it.
        scope.provide(&m_profile);
        scope.provide(&m_session);
        scope.provideSession(&m_session);
        // What the root widget does: the user's holders in the session, the identity reset
        // at its end.
        m_session.provideLazy<AddressCubit>(
            [this] { return std::make_unique<AddressCubit>(&m_storage, &m_stateStore); });
        m_session.provideLazy<SavedAddressesCubit>([this] {
            return std::make_unique<SavedAddressesCubit>(SavedAddressesRepository(), &m_stateStore);
        });
        m_session.onEnd([this] {
            ++m_resets;
            m_profile.reset();
        });
        appNavigator().attach(navigator);
        navigator->go(QStringLiteral("/HomePage"));
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_profile.emitFromLogin(
            QStringLiteral("Sita"), QStringLiteral("98"),
            MeResponseModel::fromMap(ordered_json::parse(R"({"user": {"id": "u1"}})")));
        // The first read builds the lazy cubit, so the providers above must be in place. The
        // address and the saved entry give the sign-out something to remove.
        auto &address = read<AddressCubit>(&m_root);
        address.updateAddress(QStringLiteral("Thamel"), QStringLiteral("27.7,85.3"));
        read<SavedAddressesCubit>(&m_root).addAddress(address.state());
        m_storage.setIsOnboarded();
    }
    // The navigator key is shared by the whole process, so it must let go of this navigator before
    // the members that own it are destroyed.
    ~SessionExpiredListenerTest() override { appNavigator().attach(nullptr); }

    QStringList locations() const
    {
        auto *navigator = appNavigator().currentState<VornaNavigator>();
        return navigator ? navigator->locations() : QStringList();
    }
    void finish()
    {
        // The pointer turns null when the listener is deleted, and that counts as finished too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_listener || !m_listener->busy(); }));
    }

    // Members are destroyed from last to first: m_session goes before the m_profile that its end
    // handler uses, and the routes outlast the widget tree.
    RouteTable m_routes;
    QWidget m_root;
    ProfileCubit m_profile;
    SessionScope m_session;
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
    // Without an active tour here, the later check that it is gone would prove nothing.
    ASSERT_NE(activeCoachTour(), nullptr);
    sessionExpiredNotifier().notify();
    // The listener is busy as soon as notify returns, which is why the second signal right after
    // it can be dropped.
    EXPECT_TRUE(m_listener->busy());
    sessionExpiredNotifier().notify();  // while busy: dropped
    finish();
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(m_resets, 1);
    // The expired page replaces the whole stack, so there is no way back to the home page.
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
    // Reading through the root after the end gives holders in their default state, not the ones
    // filled by the fixture.
    EXPECT_TRUE(read<AddressCubit>(&m_root).state() == AddressState{});
    EXPECT_TRUE(read<SavedAddressesCubit>(&m_root).state().addresses.empty());
    EXPECT_TRUE(AddressCubit(&m_storage, &m_stateStore).state() == AddressState{});
    EXPECT_TRUE(
        SavedAddressesCubit(SavedAddressesRepository(), &m_stateStore).state().addresses.empty());

    // A later value is acted on again.
    sessionExpiredNotifier().notify();
    finish();
    // The dropped signal added nothing: one reset from the first round and one from this.
    EXPECT_EQ(m_resets, 2);
}

TEST_F(SessionExpiredListenerTest, AFailingStepStillReachesThePage)
{
    // Joins the fixture's own end handler, which must still run once although this one throws.
    m_session.onEnd([] { throw std::runtime_error("record gone"); });
    sessionExpiredNotifier().notify();
    finish();
    EXPECT_EQ(m_resets, 1);
    EXPECT_EQ(locations(), QStringList{"/SessionExpiredPage"});
    EXPECT_TRUE(signedOut());
}

TEST_F(SessionExpiredListenerTest, GoneBeforeTheTokensAreClearedItStillClearsTheStores)
{
    sessionExpiredNotifier().notify();
    // Deleted while its work is still under way; nothing but the clearing of the stores may go on
    // without it.
    delete m_listener;  // the navigator goes with it
    // finish would return at once for a deleted listener, so the wait is on the sign-out itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return signedOut(); }));
    // The session is not ended once the listener is gone, so its end handler never ran.
    EXPECT_EQ(m_resets, 0);
}

}  // namespace
}  // namespace vorna::test
