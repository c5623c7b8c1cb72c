// The staff page and the invitation sheet against the fake server.
#include "features/desk/presentation/views/staff/invite_staff_sheet.h"
#include "features/desk/presentation/views/staff/staff_page.h"
#include "features/desk/presentation/views/staff/staff_tile.h"

#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "desk_root.h"

#include <QLineEdit>

namespace vorna::test {
namespace {

// Scripts one member list and the two writes before each test, so a test only scripts again what
// it wants answered differently. Row order matters, because tests address tiles by index: 0 is the
// owner, 1 the member with a blank name, 2 the one still invited.
class StaffPageTest : public DeskPageTest
{
protected:
    StaffPageTest()
    {
        // The name of u7 is a single blank, so its tile has to fall back to the phone number. Only
        // u9 carries a state, which is what turns its role line into "Manager · Pending".
        m_server.on("GET", "/v2/dealers/d1/members", ScriptedResponse::json(200, R"({"items": [
                        {"userId": "u1", "role": "owner", "name": "Hari"},
                        {"userId": "u7", "role": "delivery", "name": " ", "phone": "9800000007"},
                        {"userId": "u9", "role": "manager", "name": "Gita", "state": "invited"}]})"));
        m_server.on("POST", "/v2/dealers/d1/members/invite", ScriptedResponse::json(200, "{}"));
        m_server.on("POST", "/v2/dealers/d1/members/u7/revoke", ScriptedResponse::json(200, "{}"));
    }
    // Returns after three tiles exist, one per scripted member, so a read count taken afterwards
    // already includes the page's first load. The checks are EXPECT because ASSERT macros cannot
    // be used in a function that returns a value.
    StaffPage *openStaff()
    {
        m_root->open(QStringLiteral("/StaffPage"));
        auto *staff = page<StaffPage>();
        EXPECT_TRUE(staff) << m_root->navigator->currentPage()->metaObject()->className();
        EXPECT_TRUE(waitUntil([staff] { return staff->tiles().size() == 3u; }));
        return staff;
    }
    int memberReads() const { return m_server.requestCount("GET", "/v2/dealers/d1/members"); }
};

TEST_F(StaffPageTest, TheLinkedListPathShowsTheStaffPage)
{
    m_root->open(QStringLiteral("/LinkedListPage"));
    EXPECT_TRUE(page<StaffPage>());
}

TEST_F(StaffPageTest, TilesShowNamesRolesPendingAndNoRemoveForTheOwner)
{
    StaffPage *staff = openStaff();
    const std::vector<StaffTile *> &tiles = staff->tiles();
    EXPECT_FALSE(tiles[0]->removeButton());
    EXPECT_EQ(tiles[0]->roleLine(), u"Owner");
    EXPECT_EQ(tiles[1]->member().displayName(), u"9800000007");
    EXPECT_TRUE(tiles[1]->removeButton());
    EXPECT_EQ(tiles[2]->roleLine(), u"Manager · Pending");
    EXPECT_TRUE(tiles[2]->removeButton());
}

TEST_F(StaffPageTest, AnInvitationSendsTheTenDigitsAndBothListsReload)
{
    StaffPage *staff = openStaff();
    // The app-wide list is loaded by hand before the count is taken, so this read stays out of the
    // difference checked at the end.
    runTask(m_members.loadMembers(QStringLiteral("d1")));
    const int before = memberReads();
    QTest::mouseClick(staff->inviteButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    auto *invite = sheet<InviteStaffSheet>();
    ASSERT_TRUE(invite);
    QTest::mouseClick(invite->sendButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(invite->phoneField()->errorText(), u"Phone number is required");
    QLineEdit *phone = invite->phoneField()->findChild<QLineEdit *>();
    phone->setText(QStringLiteral("12345"));
    QTest::mouseClick(invite->sendButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    // Covers both taps so far: neither the empty field nor the five digits may reach the server.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/members/invite"), 0);
    // The spaces and the 977 prefix are dropped on the way, so the body carries only 9812345678.
    phone->setText(QStringLiteral("+977 981 234 5678"));
    QTest::mouseClick(invite->managerChip(), Qt::LeftButton);
    QTest::mouseClick(invite->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !sheet<InviteStaffSheet>(); }));
    EXPECT_EQ(lastPost("/v2/dealers/d1/members/invite")->body,
              R"({"phoneNumber":"9812345678","role":"manager"})");
    // The app-wide list (through the invitation) and the page's own both read again.
    ASSERT_TRUE(waitUntil([&] { return memberReads() == before + 2; }));
}

TEST_F(StaffPageTest, ARefusedInvitationStaysOpenWithItsReason)
{
    // Scripted after the constructor ran, this refusal has to take the place of its 200 answer.
    m_server.on("POST", "/v2/dealers/d1/members/invite",
                ScriptedResponse::json(409, R"({"error": {"code": "networkError"}})"));
    StaffPage *staff = openStaff();
    QTest::mouseClick(staff->inviteButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    auto *invite = sheet<InviteStaffSheet>();
    invite->phoneField()->findChild<QLineEdit *>()->setText(QStringLiteral("9812345678"));
    QTest::mouseClick(invite->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([invite] { return !invite->errorText().isEmpty(); }));
    EXPECT_TRUE(sheet<InviteStaffSheet>());
    // The button must leave its busy state, or the person could not try again from the open sheet.
    EXPECT_FALSE(invite->sendButton()->args().busy);
}

TEST_F(StaffPageTest, ARemovalAfterConfirmationReloadsThePageAndTheAppWideList)
{
    StaffPage *staff = openStaff();
    const int before = memberReads();
    QTest::mouseClick(staff->tiles()[1]->removeButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    auto *confirm = sheet<DailogueYesNoBottomSheet>();
    ASSERT_TRUE(confirm);
    // The question uses the same fallback name as the tile, the phone number of u7.
    EXPECT_EQ(confirm->args().title, u"Remove 9800000007 as an agent?");
    QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return lastPost("/v2/dealers/d1/members/u7/revoke"); }));
    ASSERT_TRUE(waitUntil([&] { return memberReads() == before + 2; }));
    // The server counts a read before the client has dealt with its answer, so the loaded state
    // needs a wait of its own.
    ASSERT_TRUE(waitUntil(
        [this] { return std::holds_alternative<DealerMembersLoaded>(m_members.state()); }));
}

}  // namespace
}  // namespace vorna::test
