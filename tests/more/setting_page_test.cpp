// The More page: its search, the tiles' destinations, the Business Details row, logging out
// and deleting the account.

#include "features/language/presentation/language_page.h"
#include "features/more/presentation/more_action_listeners.h"
#include "features/more/presentation/setting_page.h"

#include "core/navigation/shell_hooks.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/network/message_code.h"

#include "app_fixture.h"
#include "more_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

class SettingPageTest : public AppFixture
{
protected:
    SettingPageTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("r1"));
        // Answers the public platform configuration with an empty object in every case, so no case
        // has to script it.
        m_server.on("GET", "/v2/platform-config/public", ScriptedResponse::json(200, "{}"));
    }

    // Waits in real time, with the event loop running, and gives up after ms. Time limits that run
    // on m_clock do not move during this wait; a case has to advance that clock itself.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // Sends the identity first, then opens the page, so that the catalogue is built for the role.
    // display is customer unless given, so a case for another role usually passes the role twice.
    // Returns null if the page on top is not a SettingPage.
    SettingPage *open(UserType active, UserType display = UserType::customer,
                      QString dealer = {})
    {
        m_stand->profile.emit(moreIdentity(active, display, std::move(dealer)));
        m_stand->root.open(QStringLiteral("/SettingPage"));
        return m_stand->top<SettingPage>();
    }
    // Gives the sections' object names, such as "account", not the translated headings.
    // isVisibleTo(page) asks whether the section would show if the page did, so the result does
    // not depend on the window being on screen.
    static QStringList sectionTitles(const SettingPage *page)
    {
        QStringList titles;
        for (const VornaGroupedSection *section : page->findChildren<VornaGroupedSection *>()) {
            if (section->isVisibleTo(page))
                titles << section->objectName();
        }
        return titles;
    }
    // The ids of the visible rows in the order the section holds them, which lets cases compare
    // order too. A section that is missing or hidden gives an empty list.
    static QStringList rowIds(const SettingPage *page, const QString &section)
    {
        QStringList ids;
        for (const VornaGroupedSection *found : page->findChildren<VornaGroupedSection *>()) {
            if (found->objectName() != section || !found->isVisibleTo(page))
                continue;
            for (const QWidget *row : found->tiles()) {
                if (row->isVisibleTo(page))
                    ids << row->objectName();
            }
        }
        return ids;
    }
    // A hidden tile can bear the same id as a shown one, so the first visible tile is taken; null
    // if there is none.
    static VornaGroupedTile *row(const SettingPage *page, const QString &id)
    {
        for (VornaGroupedTile *tile : page->findChildren<VornaGroupedTile *>(id)) {
            if (tile->isVisibleTo(page))
                return tile;
        }
        return nullptr;
    }
    static DailogueYesNoBottomSheet *sheet() { return openSheet<DailogueYesNoBottomSheet>(); }
    // Returns void because the ASSERT macros leave the function with a plain return. A failure
    // therefore ends this helper and marks the test failed, but the calling case runs on.
    void answerSheet(bool yes)
    {
        // The sheet may need several turns of the event loop to appear, and sheet() may be null
        // until then.
        ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->isVisible(); }));
        QTest::mouseClick(yes ? sheet()->yesButton() : sheet()->noButton(), Qt::LeftButton);
    }
    // Clicks the tile's ink well rather than the tile itself, then lets the event loop settle so
    // that the navigation the tap started is done on return. An id without a visible row fails
    // here, with the id in the message.
    void tap(SettingPage *page, const QString &id)
    {
        VornaGroupedTile *tile = row(page, id);
        ASSERT_NE(tile, nullptr) << id.toStdString();
        QTest::mouseClick(tile->inkWell(), Qt::LeftButton);
        AppRootStandIn::settle();
    }

    std::unique_ptr<MoreRootStandIn> m_stand = std::make_unique<MoreRootStandIn>();
};

TEST_F(SettingPageTest, SearchMatchesLabelsAndGroupTitlesAndSaysWhenNothingMatches)
{
    SettingPage *page = open(UserType::customer);
    ASSERT_NE(page, nullptr);
    // Kept to compare with at the end, when a blank query has to bring the same cards back.
    const QStringList cards = sectionTitles(page);
    ASSERT_TRUE(cards.contains("account"));

    // The spaces around the word and its capital letter must not matter to the match.
    page->search(QStringLiteral("  Account "));
    QStringList expected;
    for (const MoreGroupSpec &group : page->groups()) {
        for (const MoreTileSpec &tile : group.tiles) {
            // The account and actions groups count in whole, as their titles match; from other
            // groups a tile counts when its own label holds the word. A tile that matches both
            // ways is listed once.
            if (group.id == u"account" || group.id == u"actions" ||
                tile.label.toLower().contains(u"account"))
                expected << tile.id;
        }
    }
    EXPECT_EQ(sectionTitles(page), QStringList{"search_results"});
    // expected follows the order of the groups and their tiles, so this checks the order of the
    // results as well.
    EXPECT_EQ(rowIds(page, "search_results"), expected);
    // Guards the comparison above: two empty lists would be equal too.
    EXPECT_TRUE(expected.contains("my_credit") && expected.contains("logout"));
    // The account group was taken in whole, so this row is not one of the tiles in groups(), and
    // the search does not list it.
    EXPECT_FALSE(expected.contains("business_details"));

    page->search(QStringLiteral("zzz"));
    EXPECT_TRUE(sectionTitles(page).isEmpty());
    const auto empties = page->findChildren<EmptyData *>();
    // The page may hold other EmptyData widgets that are hidden; one visible to the page is
    // enough.
    EXPECT_TRUE(std::ranges::any_of(
        empties, [page](const EmptyData *empty) { return empty->isVisibleTo(page); }));

    // A query of spaces counts as no query: the cards return instead of an empty result.
    page->search(QStringLiteral("   "));
    EXPECT_EQ(sectionTitles(page), cards);

    // Typed into the field, the search waits for the pause.
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("calc"));
    // The pause runs on the app's clock, so moving that clock by 300 ms ends it without real
    // waiting. Calls to search() above needed no such step.
    m_clock.advance(300ms);
    AppRootStandIn::settle();
    EXPECT_EQ(rowIds(page, "search_results"), QStringList{"calculator"});
}

TEST_F(SettingPageTest, TheBusinessDetailsRowFollowsTheReminderForCustomersAndAgentsOnly)
{
    SettingPage *page = open(UserType::customer);
    const QStringList account = rowIds(page, "account");
    const qsizetype reminder = account.indexOf("reminder");
    // Needed before the next check: indexOf gives -1 for a missing row, and -1 + 1 = 0 would look
    // at the first row instead.
    ASSERT_GE(reminder, 0);
    // value() gives an empty string past the end, so a reminder in last place fails the check
    // rather than reading out of range.
    ASSERT_EQ(account.value(reminder + 1), u"business_details");
    tap(page, "business_details");
    EXPECT_EQ(m_stand->topPath(), u"/BusinessDetailsPage");

    // Starts over for another role; tapping the row has left the first root on the Business
    // Details page.
    m_stand = std::make_unique<MoreRootStandIn>();
    page = open(UserType::business, UserType::business);
    EXPECT_FALSE(rowIds(page, "account").contains("business_details"));
    m_stand = std::make_unique<MoreRootStandIn>();
    page = open(UserType::member, UserType::member);
    EXPECT_TRUE(rowIds(page, "account").contains("business_details"));
}

TEST_F(SettingPageTest, EachTileOpensItsPage)
{
    struct Case
    {
        UserType role;
        const char *tile;
        const char *page;
    };
    // Paths found in moreTargetPaths() lead to plain widgets, so those entries check just the
    // destination. /LanguagePage, /WhatsNewPage, /NotificationPrefsPage, /EmployerInfoPage and
    // /DeactivateAccountPage are not in that list and get no plain page from it.
    const Case cases[] = {
        {UserType::customer, "todos", "/TodosPage"},
        {UserType::customer, "calculator", "/CalculatorPage"},
        {UserType::customer, "faq", "/FaqPage"},
        {UserType::customer, "about", "/AboutPage"},
        {UserType::customer, "feedback", "/FeedbackPage"},
        {UserType::customer, "watch_ads", "/WatchAdsPage"},
        {UserType::customer, "loyalty", "/LoyaltyPage"},
        {UserType::customer, "tictactoe", "/TicTacToePage"},
        {UserType::customer, "puzzle", "/CylinderPuzzlePage"},
        {UserType::customer, "language", "/LanguagePage"},
        {UserType::customer, "whats_new", "/WhatsNewPage"},
        {UserType::customer, "notification_prefs", "/NotificationPrefsPage"},
        {UserType::member, "stock_ledger", "/MyStockPage"},
        {UserType::member, "employer_info", "/EmployerInfoPage"},
        {UserType::business, "analytics", "/DealerAnalyticsPage"},
        {UserType::business, "customers", "/CustomersPage"},
        {UserType::business, "deactivate", "/DeactivateAccountPage"},
        {UserType::customer, "quick_history", "/NavBottom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tile);
        // Each entry gets its own root, so the stack of the one before cannot affect it.
        m_stand = std::make_unique<MoreRootStandIn>();
        // The notification preferences page reads this as soon as it opens.
        m_server.on("GET", "/v2/me", ScriptedResponse::json(200, R"({"user": {"id": "u1"}})"));
        SettingPage *page = open(c.role, c.role);
        ASSERT_NE(page, nullptr);
        tap(page, QString::fromLatin1(c.tile));
        // topPath() drops the query, so quick_history passes with whatever tab it selects; the
        // full location of a quick link is checked further down.
        EXPECT_EQ(m_stand->topPath(), QString::fromLatin1(c.page));
    }
    // The language page opens as from the settings; the quick link on its tab.
    m_stand = std::make_unique<MoreRootStandIn>();
    tap(open(UserType::customer), "language");
    ASSERT_NE(m_stand->top<LanguagePage>(), nullptr);
    // The flag tells a visit from the More page apart from the landing after a log-out, where it
    // is false.
    EXPECT_TRUE(m_stand->top<LanguagePage>()->fromSettings());
    m_stand = std::make_unique<MoreRootStandIn>();
    tap(open(UserType::customer), "quick_profile");
    // The whole stack is this one location: a quick link replaces the More page rather than
    // opening on top of it.
    EXPECT_EQ(m_stand->stack(), QStringList{"/NavBottom?initialTab=2"});
}

TEST_F(SettingPageTest, LogOutRevokesTheRefreshTokenAndASilentServerStillLandsOnTheLanguagePage)
{
    m_server.on("POST", "/v2/auth/logout", ScriptedResponse::json(200, "{}"));
    SettingPage *page = open(UserType::customer);
    tap(page, "logout");
    answerSheet(true);
    ASSERT_TRUE(pumpUntil([&] { return m_stand->top<LanguagePage>() != nullptr; }));
    // The language page stands alone, so there is no way back into the page of the user who left.
    EXPECT_EQ(m_stand->stack(), QStringList{"/LanguagePage"});
    EXPECT_FALSE(m_stand->top<LanguagePage>()->fromSettings());
    // Waited for separately, so the case does not rely on the session being cleared before the
    // language page shows.
    ASSERT_TRUE(pumpUntil([&] { return signedOut(); }));
    ASSERT_EQ(m_server.requestCount("POST", "/v2/auth/logout"), 1);
    // The body holds the refresh token from the constructor's sign-in and nothing else. Reading
    // the last request works as long as nothing is sent after the log-out.
    EXPECT_EQ(ordered_json::parse(m_server.requests().last().body),
              ordered_json({{"refreshToken", "r1"}}));
    EXPECT_TRUE(m_stand->profile.userId().isEmpty());

    // A server that never answers holds the sign-out for 5 s of the app's clock at most.
    m_stand = std::make_unique<MoreRootStandIn>();
    // The first half ended the session, so the second needs its own; the token differs as r2.
    signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("r2"));
    ScriptedResponse silent = ScriptedResponse::json(200, "{}");
    // Far longer than the 3 s pumpUntil waits, so the page cannot change because an answer came.
    silent.delay = 30s;
    m_server.on("POST", "/v2/auth/logout", silent);
    page = open(UserType::customer);
    tap(page, "logout");
    answerSheet(true);
    // The server was not replaced, so the count includes the request from the first half.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requestCount("POST", "/v2/auth/logout") == 2; }));
    AppRootStandIn::settle();
    // With the clock still, the page stays where it is until the answer or the limit comes.
    EXPECT_EQ(m_stand->top<LanguagePage>(), nullptr);
    // Moved after the request has gone out and events have settled, so the limit is already
    // running when the 5 s pass.
    m_clock.advance(5s);
    ASSERT_TRUE(pumpUntil([&] { return m_stand->top<LanguagePage>() != nullptr; }));
}

TEST_F(SettingPageTest, ACancelledLogOutChangesNothing)
{
    SettingPage *page = open(UserType::customer);
    tap(page, "logout");
    answerSheet(false);
    AppRootStandIn::settle();
    // The very same page object is still on top, so it was not rebuilt either.
    EXPECT_EQ(m_stand->top<SettingPage>(), page);
    EXPECT_FALSE(signedOut());
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/logout"), 0);
}

TEST_F(SettingPageTest, ARefusedDeletionKeepsTheSessionAndShowsTheCodesTextOfflineSaysSo)
{
    m_server.on("DELETE", "/v2/me",
                ScriptedResponse::json(403, R"({"error": {"code": "notAllowed"}})"));
    SettingPage *page = open(UserType::customer);
    // MoreRootStandIn provides the setting cubit but no listeners, so the case attaches them to
    // the page for the snacks checked below.
    new MoreActionListeners(m_stand->setting, page);
    tap(page, "delete_account");
    // args() needs a sheet, and sheet() may be null right after the tap.
    ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->isVisible(); }));
    EXPECT_TRUE(sheet()->args().danger);
    answerSheet(true);
    ASSERT_TRUE(pumpUntil([&] { return currentSnackBar(page) != nullptr; }));
    // Compared with the text looked up for the code, so a change of wording does not break the
    // case.
    EXPECT_EQ(currentSnackBar(page)->message(),
              messageCode(QStringLiteral("notAllowed"), page));
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/me"), 1);
    // A refusal ends nothing: the user is still signed in and on the same page.
    EXPECT_FALSE(signedOut());
    EXPECT_EQ(m_stand->top<SettingPage>(), page);

    // Offline nothing is sent, and the page says why.
    m_connectivity.setOnline(false);
    tap(page, "delete_account");
    answerSheet(true);
    // Waits for this very message, since the snack of the refusal before may still be showing.
    ASSERT_TRUE(pumpUntil([&] {
        return currentSnackBar(page) &&
               currentSnackBar(page)->message() == messageCode(QStringLiteral("networkError"), page);
    }));
    // Still the one request from the refused attempt.
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/me"), 1);

    // A deletion the server takes signs out on this device alone.
    m_connectivity.setOnline(true);
    // Replaces the refusal scripted at the start of the case.
    m_server.on("DELETE", "/v2/me", ScriptedResponse::json(200, "{}"));
    tap(page, "delete_account");
    answerSheet(true);
    ASSERT_TRUE(pumpUntil([&] { return m_stand->top<LanguagePage>() != nullptr; }));
    EXPECT_TRUE(signedOut());
    // The session ends without a log-out request, as the account behind its token is gone.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/logout"), 0);
}

}  // namespace
}  // namespace vorna::test
