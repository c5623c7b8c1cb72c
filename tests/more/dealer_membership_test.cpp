// Leaving a dealer and the employer page, the watch page and what's new.

#include "features/more/presentation/deactivate_account_page.h"
#include "features/more/presentation/employer_info_page.h"
#include "features/more/presentation/watch_page.h"
#include "features/more/presentation/whats_new_page.h"

#include "core/frame/vorna_card.h"
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "more_root_stand_in.h"
#include "test_jwt.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// The other dealer's entry comes first on purpose: code that simply took the first membership
// would pick m-other, while a match on the active dealer d1 gives m-active.
constexpr const char *kTwoDealers = R"({"user": {"id": "u1"}, "memberships": [
    {"membershipId": "m-other", "dealerId": "d-other", "role": "delivery"},
    {"membershipId": "m-active", "dealerId": "d1", "role": "delivery"}]})";

// Each test scripts the server's answers, opens a page for a chosen identity, then runs the event
// loop until the page shows the expected effect. Scripting has to come before open(), since a page
// may start its read as soon as it exists. Outcomes are read from three places: the page's own
// widgets, the stand's profile and top path, and the number of requests the server received.
class DealerMembershipTest : public AppFixture
{
protected:
    // The token's expiry is counted from the fixture's clock rather than the system's, so it lies
    // one hour (3600 s) ahead of whatever time m_clock reports.
    DealerMembershipTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("r1"));
    }
    // Handles pending events in slices of about 10 ms until the condition holds or the real-time
    // limit passes; m_clock plays no part. The condition is evaluated again at the end, so one met
    // in the last slice still counts, and it must be free of side effects. A timeout only returns
    // false, which is why callers wrap it in ASSERT_TRUE.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // The identity is emitted before the path is opened, so the page starts with that dealer
    // already active. An empty dealer stands for a member linked to none.
    template <typename Page> Page *open(const char *path, QString dealer = QStringLiteral("d1"))
    {
        m_stand.profile.emit(moreIdentity(UserType::member, UserType::member, std::move(dealer)));
        m_stand.root.open(QString::fromLatin1(path));
        return m_stand.top<Page>();
    }

    // Constructed after the AppFixture base and before the constructor's body, so it exists when
    // signIn runs, and it is destroyed before the base's server and clock.
    MoreRootStandIn m_stand;
};

TEST_F(DealerMembershipTest, OnlyTheActiveDealersMembershipIsDeactivatedOnce)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, kTwoDealers));
    ScriptedResponse done = ScriptedResponse::json(200, "{}");
    // Holds the answer back for 200 ms so that the second click lands while the first request is
    // still under way.
    done.delay = std::chrono::milliseconds(200);
    m_server.on("POST", "/v2/me/memberships/m-active/deactivate", done);
    auto *page = open<DeactivateAccountPage>("/DeactivateAccountPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return page->membershipId().has_value(); }));
    EXPECT_EQ(*page->membershipId(), u"m-active");
    ASSERT_FALSE(page->confirmButton()->args().disabled);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    // No events are processed between the click and this check, so the button has to be disabled
    // within the click handling itself, not when the answer arrives.
    EXPECT_TRUE(page->confirmButton()->args().disabled);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    // The page may be gone once the root has changed, so the remaining checks use only the stand
    // and the server.
    ASSERT_TRUE(pumpUntil([&] { return m_stand.topPath() == u"/CustomerOrderPage"; }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/memberships/m-active/deactivate"), 1);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/memberships/m-other/deactivate"), 0);
    // Leaving the dealer also updates the local identity: the link is cleared and the member
    // becomes a customer.
    EXPECT_TRUE(m_stand.profile.isLinkedTo().isEmpty());
    EXPECT_EQ(m_stand.profile.userType(), UserType::customer);
}

TEST_F(DealerMembershipTest, WithoutTheActiveDealersMembershipNothingCanBeConfirmed)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, kTwoDealers));
    // d-gone matches neither d-other nor d1, and the page must report a read error instead of
    // falling back to some other membership.
    auto *page = open<DeactivateAccountPage>("/DeactivateAccountPage", QStringLiteral("d-gone"));
    ASSERT_TRUE(pumpUntil([&] { return page->readState()->error().has_value(); }));
    EXPECT_FALSE(page->membershipId().has_value());
    EXPECT_TRUE(page->confirmButton()->args().disabled);
}

TEST_F(DealerMembershipTest, AFailedDeactivationSaysWhyAndKeepsTheIdentity)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, kTwoDealers));
    // The status is 409, yet the text expected below is the one for a lost connection: the wording
    // follows the code in the error body, not the HTTP status.
    m_server.on("POST", "/v2/me/memberships/m-active/deactivate",
                ScriptedResponse::json(409, R"({"error": {"code": "networkError"}})"));
    auto *page = open<DeactivateAccountPage>("/DeactivateAccountPage");
    ASSERT_TRUE(pumpUntil([&] { return page->membershipId().has_value(); }));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return currentSnackBar(page) != nullptr; }));
    EXPECT_EQ(currentSnackBar(page)->message(),
              u"Couldn't reach the server. Check your connection and try again.");
    // The button is enabled again after a failure so the user can retry, and the link to d1 stays.
    EXPECT_FALSE(page->confirmButton()->args().disabled);
    EXPECT_EQ(m_stand.profile.isLinkedTo(), u"d1");
}

TEST_F(DealerMembershipTest, TheEmployerPageShowsTheDealerOrSaysThereIsNone)
{
    // Two kinds of missing data are covered: inHouseRules is present but empty and gets a
    // placeholder sentence, while the address is absent and even its label must not appear.
    m_server.on("GET", "/v2/dealers/d1",
                ScriptedResponse::json(200, R"({"id": "d1", "displayName": "Gas Ghar",
                    "contactPhone": "9800000001", "inHouseRules": ""})"));
    auto *page = open<EmployerInfoPage>("/EmployerInfoPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return page->findChild<QWidget *>("employer_profile"); }));
    QStringList texts;
    for (const KitText *text : page->findChildren<KitText *>())
        texts << text->text();
    EXPECT_TRUE(texts.contains("Gas Ghar"));
    EXPECT_TRUE(texts.contains("9800000001"));
    EXPECT_TRUE(texts.contains("This merchant hasn't set any rules yet."));
    EXPECT_FALSE(texts.contains("Address"));

    auto *unlinked = open<EmployerInfoPage>("/EmployerInfoPage", QString());
    AppRootStandIn::settle();
    EXPECT_NE(unlinked->findChild<EmptyData *>(), nullptr);
    // This is the path an empty dealer id would produce, so a count of zero shows that no read was
    // attempted without a dealer.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/"), 0);
}

TEST_F(DealerMembershipTest, TheWatchIsNeverSupportedHereAndWhatsNewListsTwelveChanges)
{
    auto *watch = open<WatchPage>("/WatchPage");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !watch->connectButton()->args().busy; }));
    EXPECT_EQ(watch->hint()->text(),
              u"See your order, jobs or new orders at a glance, and tap Accept, Arrived or "
              u"Reorder from your wrist.");
    for (int tap = 0; tap < 2; ++tap) {
        QTest::mouseClick(watch->connectButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] {
            return currentSnackBar(watch) &&
                   currentSnackBar(watch)->message() ==
                       u"Install Vorna on your watch, then tap Connect watch.";
        }));
    }
    auto *news = open<WhatsNewPage>("/WhatsNewPage");
    ASSERT_NE(news, nullptr);
    // Each change is expected as one VornaCard, so a card added to the page for any other purpose
    // would break this count.
    EXPECT_EQ(news->findChildren<VornaCard *>().size(), WhatsNewPage::kItemCount);
}

}  // namespace
}  // namespace vorna::test
