// The role vocabulary and the rules from memberships to a role and a dealer.
#include "core/user_type/user_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorna::test {
namespace {

// Runs the role functions over small tables: text to role, administrator flag and memberships to
// one role, and a role to the dealer that goes with it. The functions take lists of this test's
// own struct, so a dealerId and a role are enough for them.
struct Membership
{
    QString dealerId;
    QString role;
};

TEST(UserTypeTest, TextsNameRoles)
{
    // Spaces around the text and its case are ignored. "owner" is a membership role and not a user
    // type, so it names none.
    const struct
    {
        const char *text;
        std::optional<UserType> type;
    } cases[] = {
        {"  Admin  ", UserType::admin},
        {"business", UserType::business},
        {"MEMBER", UserType::member},
        {"customer", UserType::customer},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"owner", std::nullopt},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(userTypeFromString(QString::fromUtf8(testCase.text)), testCase.type)
            << testCase.text;
    EXPECT_EQ(userTypeName(UserType::member), QStringLiteral("member"));
    EXPECT_EQ(userTypeDebugName(UserType::admin), QStringLiteral("UserType.admin"));
}

TEST(UserTypeTest, MembershipsGiveTheRoleAndItsDealer)
{
    // The delivery membership stands first on purpose: an owner further down must still decide the
    // role.
    const std::vector<Membership> deliveryThenOwner = {{"A", "delivery"}, {"B", "owner"}};
    const std::vector<Membership> unknownRole = {{"C", "cashier"}};
    const std::vector<Membership> none;
    const struct
    {
        const char *name;
        bool admin;
        // A reference, so the lists have to be named locals that outlive the table.
        const std::vector<Membership> &memberships;
        UserType resolved;
        // The dealer expected for each role. Business looks for a business membership and finds B
        // behind A; customer and admin take the first entry. With no match the first entry serves
        // as well, so the cashier's C is given for all four roles.
        const char *business;
        const char *member;
        const char *customer;
        const char *asAdmin;
    } cases[] = {
        {"delivery at A, owner of B", false, deliveryThenOwner, UserType::business, "B", "A", "A",
         "A"},
        {"only an unknown role", false, unknownRole, UserType::customer, "C", "C", "C", "C"},
        {"an administrator without memberships", true, none, UserType::admin, "", "", "", ""},
        {"the flag wins over memberships", true, deliveryThenOwner, UserType::admin, "B", "A", "A",
         "A"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(resolveUserType(testCase.admin, testCase.memberships), testCase.resolved)
            << testCase.name;
        const auto dealer = [&](UserType type) {
            return dealerIdForUserType(testCase.memberships, type);
        };
        EXPECT_EQ(dealer(UserType::business), QString::fromUtf8(testCase.business))
            << testCase.name;
        EXPECT_EQ(dealer(UserType::member), QString::fromUtf8(testCase.member)) << testCase.name;
        EXPECT_EQ(dealer(UserType::customer), QString::fromUtf8(testCase.customer))
            << testCase.name;
        EXPECT_EQ(dealer(UserType::admin), QString::fromUtf8(testCase.asAdmin)) << testCase.name;
    }
    // A manager ranks with an owner as business, while a delivery membership alone makes a member.
    EXPECT_EQ(resolveUserType(false, std::vector<Membership>{{"M", "manager"}}),
              UserType::business);
    EXPECT_EQ(resolveUserType(false, std::vector<Membership>{{"D", "delivery"}}), UserType::member);
}

}  // namespace
}  // namespace vorna::test
