// The account document of "/me" and the legacy profile record.
#include "features/auth/api/me_response_model.h"
#include "features/auth/api/profile_response_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Hands the whole document to fromMap, so user fields must sit under "user" in the text. Malformed
// JSON throws from parse before the model is involved.
MeResponseModel me(const char *json)
{
    return MeResponseModel::fromMap(ordered_json::parse(json));
}

TEST(MeResponseModelTest, UserFieldsReadLeniently)
{
    // There is no "user" here: its fields fall back one by one, while memberships and onboarding
    // beside it are still read.
    const MeResponseModel none = me(R"({"memberships": [{"dealerId": "d1"}],
                                        "onboarding": {"hasName": true}})");
    EXPECT_EQ(none.id, QString());
    EXPECT_EQ(none.name, QString());
    EXPECT_EQ(none.avatarUrl, std::nullopt);
    EXPECT_FALSE(none.googleLinked);
    EXPECT_TRUE(none.platformRoles.isEmpty());
    EXPECT_EQ(none.notificationPrefs, NotificationPrefsModel::defaults());
    ASSERT_EQ(none.memberships.size(), 1u);
    EXPECT_EQ(none.memberships[0].dealerId, QStringLiteral("d1"));
    EXPECT_TRUE(none.onboarding.hasName);
    EXPECT_EQ(me(R"({"user": "x"})"), me("{}")) << "a user that is not an object";

    // The sample id takes numbers only: 3.9 is cut to 3, but the text "3" gives nullopt. An empty
    // or null URL also becomes nullopt, so an absent picture has one form in the model.
    const struct
    {
        const char *user;
        std::optional<QString> avatarUrl;
        std::optional<qint64> avatarSampleId;
    } avatars[] = {
        {R"({"avatarUrl": "", "avatarSampleId": 3.9})", std::nullopt, 3},
        {R"({"avatarUrl": null, "avatarSampleId": "3"})", std::nullopt, std::nullopt},
        {R"({"avatarUrl": "https://a/b.png", "avatarSampleId": 2})",
         QStringLiteral("https://a/b.png"), 2},
    };
    for (const auto &testCase : avatars) {
        const ordered_json map = {{"user", ordered_json::parse(testCase.user)}};
        const MeResponseModel model = MeResponseModel::fromMap(map);
        EXPECT_EQ(model.avatarUrl, testCase.avatarUrl) << testCase.user;
        EXPECT_EQ(model.avatarSampleId, testCase.avatarSampleId) << testCase.user;
    }
    // avatarUrl rejects a number, unlike id below, where 17 is turned into the text "17".
    EXPECT_THROW(me(R"({"user": {"avatarUrl": 5}})"), ModelFormatError);

    const MeResponseModel roles =
        me(R"({"user": {"id": 17, "platformRoles": [1, "platform_admin"]}})");
    EXPECT_EQ(roles.id, QStringLiteral("17"));
    EXPECT_EQ(roles.platformRoles, (QStringList{"1", "platform_admin"}));
    EXPECT_TRUE(roles.isPlatformAdmin());
    // The role is compared with its case, so the upper-case spelling grants nothing.
    EXPECT_FALSE(me(R"({"user": {"platformRoles": ["PLATFORM_ADMIN"]}})").isPlatformAdmin());
}

TEST(MeResponseModelTest, MembershipsAndCapabilities)
{
    // The entries 1 and null are not objects and are skipped without an error, which leaves one
    // membership out of three.
    const MeResponseModel model = me(R"({"memberships": [1, null, {
        "membershipId": 9, "dealerId": "d1", "role": "owner",
        "capabilities": {"canViewCustomerLedger": true, "b": "true", "c": 1, "d": false}}]})");
    ASSERT_EQ(model.memberships.size(), 1u);
    const MembershipModel &membership = model.memberships[0];
    EXPECT_EQ(membership.membershipId, QStringLiteral("9"));
    EXPECT_EQ(membership.role, QStringLiteral("owner"));
    // Only JSON booleans are kept. The text "true" and the number 1 are dropped rather than
    // converted, so neither can switch a capability on, while d stays in the map with its explicit
    // false.
    EXPECT_EQ(membership.capabilities,
              (Capabilities{{"canViewCustomerLedger", true}, {"d", false}}));
    // A value of the wrong shape, a list for capabilities or an object for memberships, reads as
    // empty instead of throwing.
    EXPECT_TRUE(MembershipModel::parseCapabilities(ordered_json::parse("[true]")).isEmpty());
    EXPECT_TRUE(me(R"({"memberships": {"a": {}}})").memberships.empty());
}

TEST(MeResponseModelTest, NotificationPreferences)
{
    // Splices the given JSON into a user object; the two closing braces end "user" and the
    // document. The temporary string lives until the whole return expression is evaluated, so
    // c_str() stays valid during the parse.
    const auto prefs = [](const char *json) {
        return me((std::string(R"({"user": {"notificationPrefs": )") + json + "}}").c_str())
            .notificationPrefs;
    };
    // A null orderStatus counts as on, as if it were missing. The text "22-7" is not an object and
    // is not parsed: quiet hours stay off with 22:00 and 07:00 as their times.
    const NotificationPrefsModel first =
        prefs(R"({"orderStatus": null, "promotions": false, "quietHours": "22-7"})");
    EXPECT_TRUE(first.orderStatus);
    EXPECT_FALSE(first.promotions);
    EXPECT_FALSE(first.quietHoursEnabled);
    EXPECT_EQ(first.quietHoursStart, QStringLiteral("22:00"));
    EXPECT_EQ(first.quietHoursEnd, QStringLiteral("07:00"));

    // Switching the email channel off leaves marketingEmail on, and the number 0 does not count as
    // false for billing. The end time 6 becomes the plain text "6", with no padding to "06:00".
    const NotificationPrefsModel second = prefs(R"({"channels": {"email": false},
        "quietHours": {"enabled": true, "start": "21:30", "end": 6}, "billing": 0})");
    EXPECT_FALSE(second.emailChannel);
    EXPECT_TRUE(second.marketingEmail);
    EXPECT_TRUE(second.billing);
    EXPECT_TRUE(second.quietHoursEnabled);
    EXPECT_EQ(second.quietHoursStart, QStringLiteral("21:30"));
    EXPECT_EQ(second.quietHoursEnd, QStringLiteral("6"));
    EXPECT_EQ(prefs("{}"), NotificationPrefsModel::defaults());
    EXPECT_EQ(prefs("7"), NotificationPrefsModel::defaults());
    EXPECT_FALSE(NotificationPrefsModel::defaults().copyWith({.billing = false}).billing);
}

TEST(MeResponseModelTest, CopyWithKeepsOrClears)
{
    const MeResponseModel model =
        me(R"({"user": {"name": "Sita", "avatarUrl": "u", "avatarSampleId": 4}})");
    EXPECT_EQ(model.copyWith({}), model);
    // For the two avatar fields, a member left out keeps the old value, while an empty optional of
    // the field's own type clears it. Clearing the URL does not touch the sample id.
    const MeResponseModel cleared = model.copyWith({.avatarUrl = std::optional<QString>()});
    EXPECT_EQ(cleared.avatarUrl, std::nullopt);
    EXPECT_EQ(cleared.avatarSampleId, 4);
    // name cannot be cleared this way: nullopt means keep.
    EXPECT_EQ(model.copyWith({.name = std::nullopt}).name, QStringLiteral("Sita"));
    EXPECT_EQ(model.copyWith({.name = QStringLiteral("Ram")}).name, QStringLiteral("Ram"));
    EXPECT_EQ(model.copyWith({.avatarSampleId = std::optional<qint64>()}).avatarSampleId,
              std::nullopt);
}

// Makes m_clock the current clock during each test, because a record without accountCreatedDate
// takes its date from the clock. The destructor body runs before m_clock is destroyed, so Clock
// never keeps a pointer to a dead object.
class ProfileResponseModelTest : public testing::Test
{
protected:
    ProfileResponseModelTest() { Clock::setCurrent(&m_clock); }
    ~ProfileResponseModelTest() override { Clock::setCurrent(nullptr); }
    FakeClock m_clock;
};

TEST_F(ProfileResponseModelTest, TheRoleComesFromUserTypeOrTheLegacyStatus)
{
    // A usable userType wins after trimming and lower-casing; "owner" is not one, so the status
    // decides there. The admin flag beats the status "Customer". The status is trimmed but keeps
    // its case, so "business" falls through to customer. A customer becomes a member only when
    // isLinkedTo has more than spaces in it.
    const struct
    {
        const char *json;
        const char *userType;
    } cases[] = {
        {R"({"userType": "  ADMIN "})", "admin"},
        {R"({"userType": "owner", "status": "Business"})", "business"},
        {R"({"status": " Admin "})", "admin"},
        {R"({"admin": true, "status": "Customer"})", "admin"},
        {R"({"status": "Customer", "isLinkedTo": "   "})", "customer"},
        {R"({"status": "Customer", "isLinkedTo": "b1"})", "member"},
        {R"({"status": "business"})", "customer"},
        {R"({})", "customer"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(ProfileResponseModel::fromMap(ordered_json::parse(testCase.json)).userType,
                  QString::fromUtf8(testCase.userType))
            << testCase.json;
}

TEST_F(ProfileResponseModelTest, StrictFieldsAndTheRoundTrip)
{
    const ProfileResponseModel empty = ProfileResponseModel::fromMap(ordered_json::object());
    // The missing date is filled with the current time in UTC. The exact match relies on the clock
    // standing still between the two reads.
    EXPECT_EQ(empty.accountCreatedDate, m_clock.now().toUTC());
    EXPECT_EQ(empty.v, 0);
    EXPECT_TRUE(empty.exchangeNoCharge.empty());
    // The version is strict: neither the fraction 1.5 nor the text "1" is converted, although
    // avatarSampleId above accepts 3.9.
    for (const char *bad : {R"({"exchangeNoCharge": "x"})", R"({"__v": 1.5})", R"({"__v": "1"})"})
        EXPECT_THROW(ProfileResponseModel::fromMap(ordered_json::parse(bad)), ModelFormatError)
            << bad;

    // The list mixes a number, a text and an object with a null, to show that its items survive
    // the round trip unchanged. The numeric price is read as text, and the date keeps its
    // milliseconds.
    const ProfileResponseModel full = ProfileResponseModel::fromMap(ordered_json::parse(R"({
        "status": "Business", "companyName": "Gas Ghar", "admin": false, "isDeleted": true,
        "businessCylinderPrice": 1900, "exchangeNoCharge": [1, "a", {"k": null}],
        "isLinkedTo": "", "_id": "u1", "phoneNumber": "9800000000",
        "accountCreatedDate": "2024-03-01T10:20:30.456Z", "__v": 3})"));
    EXPECT_EQ(full.businessCylinderPrice, QStringLiteral("1900"));
    EXPECT_EQ(full.accountCreatedDate,
              QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 456), Qt::UTC));
    // ordered_json keeps insertion order, so the first and last keys can be checked. The input had
    // no userType; the map carries the role derived from the status.
    const ordered_json map = full.toMap();
    EXPECT_EQ(map.size(), 26u);
    EXPECT_EQ(map.begin().key(), "status");
    EXPECT_EQ((--map.end()).key(), "__v");
    EXPECT_EQ(map["userType"], "business");
    EXPECT_EQ(ProfileResponseModel::fromMap(map), full);
}

}  // namespace
}  // namespace vorna::test
