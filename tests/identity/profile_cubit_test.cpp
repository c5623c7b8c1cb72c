// The identity holder: sign-in, the remembered identity, the legacy refresh and the store.
#include "features/auth/api/me_response_model.h"
#include "features/profile/presentation/profile_cubit.h"

#include "core/utils/json_file_store.h"

#include "legacy_api_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks the identity holder against its three sources: a sign-in document, the JSON remembered in
// m_stateStore and the legacy member request. Cubits made in one test share the same stores, so
// making another one plays a restart of the app. The legacy refresh ends later in the event loop:
// a test scripts the answer, calls getProfileInfo, then lets events run before it looks at the
// state. The role is also written to m_storage, and several checks compare it with the cubit's own
// role.
MeResponseModel account(const char *json)
{
    return MeResponseModel::fromMap(ordered_json::parse(json));
}

// Serves both as a server answer and as a stored value. It holds _id together with
// accountCreatedDate; a stored object with _id alone is not taken for a legacy record.
constexpr const char *kLegacyRecord = R"({"status": "Business", "companyName": "Gas Ghar",
    "_id": "L1", "phoneNumber": "9811111111", "isLinkedTo": "b9",
    "accountCreatedDate": "2024-01-02T03:04:05.000Z", "__v": 0})";

class ProfileCubitTest : public LegacyApiTest
{
protected:
    // The cubit restores the remembered identity while it is built, so anything it should find
    // must be in m_stateStore before this call.
    std::unique_ptr<ProfileCubit> makeCubit()
    {
        return std::make_unique<ProfileCubit>(ProfileRepository(), &m_connectivity, nullptr,
                                              &m_stateStore);
    }
    void answerLegacy(int status, const char *body)
    {
        m_server.on("GET", route("getmemberdetails"), ScriptedResponse::json(status, body));
    }
    int legacyRequests() const { return m_server.requestCount("GET", route("getmemberdetails")); }
    // Runs a fixed number of event loop passes without expecting a result. It suits the cases
    // where nothing should happen, in which finish would wait until its timeout.
    static void settle()
    {
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();
    }
    // Until the legacy refresh has ended in a record, a deactivation or an error.
    static void finish(const ProfileCubit &cubit)
    {
        // Waits for one of three end states and fails on a timeout. If the cubit already is in
        // such a state it returns at once, so a second refresh needs settle first.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const ProfileState &state = cubit.state();
            return state.is<ProfileSuccess>() || state.is<ProfileError>() ||
                   state.is<ProfileBusinessDeleted>();
        }));
    }
    // A legacy identity through the refresh.
    void loadLegacy(ProfileCubit &cubit)
    {
        // The caller must have signed in with a legacy session; otherwise no request goes out and
        // finish times out.
        answerLegacy(200, kLegacyRecord);
        cubit.getProfileInfo();
        finish(cubit);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(cubit.state().is<ProfileSuccess>());
    }
};

TEST_F(ProfileCubitTest, SignInResolvesTheRolesTheDealerAndTheCapabilities)
{
    // Role, status and dealer are separate results. The administrator shows it: the role "admin"
    // comes from platformRoles, while the status "member" and the dealer d2 come from the delivery
    // membership.
    const struct
    {
        const char *name;
        const char *document;
        const char *userType;
        const char *status;
        const char *isLinkedTo;
        // The answer for the linked dealer only. With two memberships of d1, the later false
        // replaces the earlier true, and a grant under an empty dealer id counts for nothing.
        bool canViewLedger;
    } cases[] = {
        {"owner of d1, delivery of d2", R"({"user": {"id": "u1"}, "memberships": [
             {"dealerId": "d1", "role": "owner", "capabilities": {"canViewCustomerLedger": true}},
             {"dealerId": "d2", "role": "delivery"}]})",
         "business", "business", "d1", true},
        {"administrator with a delivery membership",
         R"({"user": {"platformRoles": ["platform_admin"]},
             "memberships": [{"dealerId": "d2", "role": "delivery"}]})",
         "admin", "member", "d2", false},
        {"no memberships", R"({"user": {"id": "u3"}})", "customer", "customer", "", false},
        {"the later membership of a dealer wins", R"({"memberships": [
             {"dealerId": "d1", "role": "delivery", "capabilities": {"canViewCustomerLedger": true}},
             {"dealerId": "d1", "role": "delivery", "capabilities": {"canViewCustomerLedger": false}}]})",
         "member", "member", "d1", false},
        {"no dealer, though one grants", R"({"memberships": [
             {"dealerId": "", "role": "delivery", "capabilities": {"canViewCustomerLedger": true}}]})",
         "member", "member", "", false},
    };
    for (const auto &testCase : cases) {
        // The store still holds the previous case's identity, so this cubit starts with it and the
        // sign-in must replace all of it. Leftovers of d1 would show up in the case without
        // memberships.
        auto cubit = makeCubit();
        cubit->emitFromLogin(QStringLiteral("Sita"), QStringLiteral("9800000000"),
                             account(testCase.document));
        EXPECT_EQ(cubit->userTypeAsString(), QString::fromUtf8(testCase.userType)) << testCase.name;
        EXPECT_EQ(cubit->status(), QString::fromUtf8(testCase.status)) << testCase.name;
        EXPECT_EQ(cubit->isLinkedTo(), QString::fromUtf8(testCase.isLinkedTo)) << testCase.name;
        EXPECT_EQ(cubit->can(QStringLiteral("canViewCustomerLedger")), testCase.canViewLedger)
            << testCase.name;
        EXPECT_EQ(cubit->name(), QStringLiteral("Sita")) << testCase.name;
        EXPECT_EQ(m_storage.getUserType(), QString::fromUtf8(testCase.userType)) << testCase.name;
    }
    auto cubit = makeCubit();
    cubit->emitFromLogin({}, {}, account(R"({})"));
    // Even an empty document gives a signed-in identity, with no capabilities.
    EXPECT_TRUE(cubit->state().as<ProfileMinimal>()->dealerCapabilities.isEmpty());
}

TEST_F(ProfileCubitTest, RestartRestoresTheIdentityAndSignOutForgetsIt)
{
    {
        // The inner block destroys the first cubit, so what the next one knows can only come from
        // the store.
        auto cubit = makeCubit();
        cubit->emitFromLogin(QStringLiteral("Sita"), QStringLiteral("98"),
                             account(R"({"user": {"id": "u1"}, "memberships": [{"dealerId": "d1",
                                   "role": "manager", "capabilities": {"canViewCustomerLedger": true}}]})"));
    }
    auto restored = makeCubit();
    ASSERT_TRUE(restored->state().is<ProfileMinimal>());
    EXPECT_EQ(restored->userId(), QStringLiteral("u1"));
    // A manager counts as business, as an owner does.
    EXPECT_EQ(restored->userType(), UserType::business);
    EXPECT_TRUE(restored->can(QStringLiteral("canViewCustomerLedger")));

    // Signing out and restarting shows none of the first user's identity.
    restored->reset();
    EXPECT_EQ(restored->userId(), QString());
    EXPECT_FALSE(m_stateStore.contains(ProfileCubit::storageKey()));
    // A third cubit proves that the sign-out holds across a restart and did not only clear the
    // memory of the second.
    EXPECT_TRUE(makeCubit()->state().is<ProfileInitial>());
}

TEST_F(ProfileCubitTest, StoredIdentitiesAreReadLeniently)
{
    // Lenient reading traced: "Member" is matched without regard to case, "boss" falls back to
    // customer, and a lone _id is not read as the user id, though the userType beside it still is.
    const struct
    {
        const char *name;
        const char *stored;
        bool legacy;
        const char *userId;
        const char *userType;
    } cases[] = {
        {"a legacy record", kLegacyRecord, true, "L1", "business"},
        {"a role with a capital", R"({"id": "u", "userType": "Member"})", false, "u", "member"},
        {"a role that names none", R"({"id": "u", "userType": "boss"})", false, "u", "customer"},
        {"_id without accountCreatedDate", R"({"_id": "x", "userType": "admin"})", false, "",
         "admin"},
    };
    for (const auto &testCase : cases) {
        m_stateStore.write(ProfileCubit::storageKey(), ordered_json::parse(testCase.stored));
        auto cubit = makeCubit();
        EXPECT_EQ(cubit->state().is<ProfileSuccess>(), testCase.legacy) << testCase.name;
        EXPECT_EQ(cubit->userId(), QString::fromUtf8(testCase.userId)) << testCase.name;
        EXPECT_EQ(cubit->userTypeAsString(), QString::fromUtf8(testCase.userType)) << testCase.name;
    }
    // Both keys of a legacy record are there, but "__v" is text where the good record has a
    // number, so reading fails and the cubit starts empty.
    const ordered_json unreadable = ordered_json::parse(R"({"_id": "x",
        "accountCreatedDate": "2024-01-01", "__v": "one"})");
    m_stateStore.write(ProfileCubit::storageKey(), unreadable);
    EXPECT_TRUE(makeCubit()->state().is<ProfileInitial>());
    EXPECT_EQ(*m_stateStore.value(ProfileCubit::storageKey()), unreadable)
        << "the stored value stays until the next identity";
}

TEST_F(ProfileCubitTest, TransientStatesKeepTheRememberedLegacyIdentity)
{
    // getProfileInfo sends nothing without a legacy session, so this comes before loadLegacy.
    signInLegacy(legacyJwt(m_clock, 600), legacyJwt(m_clock, 3600));
    auto cubit = makeCubit();
    loadLegacy(*cubit);
    EXPECT_EQ(*m_stateStore.value(ProfileCubit::storageKey()),
              cubit->state().as<ProfileSuccess>()->record.toMap());

    answerLegacy(500, R"({"error": {"code": "serverError"}})");
    // Collects positions in the state variant, so reordering its alternatives would break the
    // expected numbers. The listener is added after the first load, which is why that success is
    // not in the list.
    std::vector<std::size_t> seen;
    const auto subscription =
        cubit->listen([&](const ProfileState &state) { seen.push_back(state.value.index()); });
    cubit->getProfileInfo();
    // The state before this call was a success, for which finish would return at once; settle
    // gives the new request time to move it on.
    settle();
    finish(*cubit);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 5})) << "loading, then the error";
    // The error state carries no identity, so these answers come from the remembered legacy
    // record, where companyName serves as the name.
    EXPECT_EQ(cubit->userId(), QStringLiteral("L1"));
    EXPECT_EQ(cubit->name(), QStringLiteral("Gas Ghar"));
    EXPECT_EQ(cubit->isLinkedTo(), QStringLiteral("b9"));
    EXPECT_EQ(cubit->userType(), UserType::business);
    // The legacy record lists no capabilities, so can() answers false.
    EXPECT_FALSE(cubit->can(QStringLiteral("canViewCustomerLedger")));

    // Over the error, name and link changes do nothing; a role switch builds on the
    // remembered identity.
    cubit->updateName(QStringLiteral("New"));
    cubit->updateIsLinkedTo();
    EXPECT_TRUE(cubit->state().is<ProfileError>());
    cubit->setActiveUserType(UserType::customer);
    ASSERT_TRUE(cubit->state().is<ProfileSuccess>());
    // Only the role changes from business to customer; the link b9 is carried over from the
    // remembered record.
    EXPECT_EQ(cubit->userTypeAsString(), QStringLiteral("customer"));
    EXPECT_EQ(cubit->isLinkedTo(), QStringLiteral("b9"));

    cubit->reset();
    // After a reset nothing is remembered, and the role falls back to customer.
    EXPECT_EQ(cubit->name(), QString());
    EXPECT_EQ(cubit->userTypeAsString(), QStringLiteral("customer"));
    EXPECT_FALSE(cubit->admin());
}

TEST_F(ProfileCubitTest, TheLegacyRefreshRunsOnlyWhenItMay)
{
    auto cubit = makeCubit();
    // A good answer is ready from the start, so a count of zero means that no request was made,
    // not that one failed.
    answerLegacy(200, kLegacyRecord);
    cubit->getProfileInfo();
    settle();
    EXPECT_EQ(legacyRequests(), 0) << "no legacy session";

    signInLegacy(legacyJwt(m_clock, 600), legacyJwt(m_clock, 3600));
    // The legacy session now exists, which leaves the lost connection as the only thing that holds
    // the request back.
    m_connectivity.setOnline(false);
    cubit->getProfileInfo();
    settle();
    EXPECT_EQ(legacyRequests(), 0) << "offline";

    m_connectivity.setOnline(true);
    // Online and with a legacy session, only the kind of identity is left to stop the refresh.
    cubit->emitFromLogin({}, {}, account("{}"));
    cubit->getProfileInfo();
    settle();
    EXPECT_EQ(legacyRequests(), 0) << "a current-API identity";

    const struct
    {
        const char *name;
        int status;
        const char *body;
        // Position in the state variant: 4 for a deactivated business, 5 for an error. An empty
        // 204 answer counts as an error too.
        std::size_t state;
    } answers[] = {
        {"deactivated business", 200, R"({"isDeleted": true, "_id": "L"})", 4},
        {"no content", 204, "", 5},
        {"not found", 404, R"({"message": "no"})", 5},
        {"a malformed record", 200, R"({"__v": "x"})", 5},
    };
    for (const auto &answer : answers) {
        auto legacy = makeCubit();
        // The store still holds the current-API identity from the sign-in above, and the new cubit
        // has restored it. Without the reset no request would go out.
        legacy->reset();
        answerLegacy(answer.status, answer.body);
        legacy->getProfileInfo();
        settle();
        finish(*legacy);
        EXPECT_EQ(legacy->state().value.index(), answer.state) << answer.name;
    }
    // The resets in the loop have removed the current-API identity, so this cubit may refresh as
    // it is built.
    auto deleted = makeCubit();
    answerLegacy(200, R"({"isDeleted": true, "userType": "business"})");
    deleted->getProfileInfo();
    settle();
    finish(*deleted);
    ASSERT_TRUE(deleted->state().is<ProfileBusinessDeleted>());
    EXPECT_EQ(deleted->state().as<ProfileBusinessDeleted>()->message,
              QStringLiteral("Your business account has been deactivated by admin."));
    // The sign-in earlier in this test had no memberships and stored "customer", so this value was
    // written by the refresh.
    EXPECT_EQ(m_storage.getUserType(), QStringLiteral("business"));
}

TEST_F(ProfileCubitTest, RoleSwitchAndLeavingADealer)
{
    auto cubit = makeCubit();
    // Without an identity the chosen role goes to m_storage only, and the state stays as it was.
    cubit->setActiveUserType(UserType::member);
    EXPECT_TRUE(cubit->state().is<ProfileInitial>());
    EXPECT_EQ(m_storage.getUserType(), QStringLiteral("member"));

    cubit->emitFromLogin({}, {},
                         account(R"({"memberships": [{"dealerId": "d1", "role": "owner"}]})"));
    // Without a dealer argument the switch keeps d1; the call with "d7" below replaces it.
    cubit->setActiveUserType(UserType::member);
    EXPECT_EQ(cubit->isLinkedTo(), QStringLiteral("d1"));
    EXPECT_EQ(cubit->status(), QStringLiteral("member"));
    cubit->setActiveUserType(UserType::business, QStringLiteral("d7"));
    EXPECT_EQ(cubit->isLinkedTo(), QStringLiteral("d7"));
    EXPECT_EQ(cubit->displayUserType(), UserType::business);

    m_storage.setUserType(QStringLiteral("business"));
    // Leaving a dealer empties the link and makes the role customer, but the status stays
    // "business" and so does the role in m_storage.
    cubit->updateIsLinkedTo();
    EXPECT_EQ(cubit->isLinkedTo(), QString());
    EXPECT_EQ(cubit->userTypeAsString(), QStringLiteral("customer"));
    EXPECT_EQ(cubit->status(), QStringLiteral("business"));
    EXPECT_EQ(m_storage.getUserType(), QStringLiteral("business")) << "the store is not written";
    cubit->updateName(QStringLiteral("Ram"));
    // The new name was also written to m_stateStore, because a new cubit finds it there.
    EXPECT_EQ(makeCubit()->name(), QStringLiteral("Ram"));
}

}  // namespace
}  // namespace vorna::test
