// The inbox page driven as a user drives it: the real page, holders and repositories
// against the fake server.
#include "features/notification/presentation/notification_page.h"
#include "features/notification/presentation/widgets/notification_tile_delegate.h"

#include "core/frame/app_bar_button.h"
#include "core/network/message_code.h"
#include "core/utils/json_file_store.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "inbox_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives the inbox page with real scrolls, clicks and keys, and checks what the user sees against
// what the fake server received. Each test scripts the server first, opens the page and settles,
// which waits for the launched tasks and then for the widgets. The server's record of requests is
// the proof of paging, marking as seen and reading offline, so its order and its counts matter.
// Entries are numbered from 1 after their prefix, so two entries under a are a1 and a2, the ids
// expected later in request bodies.
ordered_json inboxItems(const std::string &prefix, int n, const char *type = "OrderAccepted",
                        bool seen = false)
{
    // An explicit array keeps n = 0 as an empty list; a default value would be written as null.
    ordered_json items = ordered_json::array();
    for (int i = 1; i <= n; ++i)
        items.push_back({{"_id", prefix + std::to_string(i)},
                         {"notification", "Your order " + prefix + std::to_string(i) +
                                              " was accepted by the dealer"},
                         {"notificationType", type},
                         {"seen", seen},
                         {"createdAt", "2026-12-01T10:00:00Z"}});
    return items;
}

// The ordered JSON type keeps the keys in the order they were written, so the bytes sent are the
// same on each run.
QByteArray body(const ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

class NotificationPageTest : public AppFixture
{
protected:
    // Returns as soon as the page is there, while its first read may still be running. A test that
    // wants the rows settles next, and the skeleton test looks before that.
    NotificationPage *open()
    {
        m_inbox.root->open(QStringLiteral("/NotificationPage"));
        auto *page = qobject_cast<NotificationPage *>(m_inbox.page());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Waits for the holder to settle and the page to show it.
    void settle()
    {
        // The tasks must end before the widgets are settled, or the page could still show the
        // state before the answer. A failure here ends only this helper, not the test that called
        // it.
        ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
        AppRootStandIn::settle();
    }
    int requests(const char *method, const char *path) const
    {
        return m_server.requestCount(method, path);
    }
    // Moving the bar to its maximum is what asks for the next page. Settling afterwards lets the
    // answer land, so a caller can compare rows straight away.
    void scrollToEnd(NotificationPage *page)
    {
        QScrollBar *bar = page->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle();
    }
    // The rectangle is in viewport coordinates, so a click at this point has to go to the list's
    // viewport and not to the list itself.
    QPoint rowCentre(NotificationPage *page, int row) const
    {
        PagedListView *list = page->list();
        return list->visualRect(list->model()->index(row, 0)).center();
    }

    InboxRoot m_inbox{&m_connectivity, &m_stateStore};
};

TEST_F(NotificationPageTest, ScrollingToTheEndReadsTheNextPageUntilTheServerHasNoMore)
{
    m_server.onRequest("GET", "/v2/notifications", [](const RecordedRequest &request) {
        // The query is page=1&limit=20 for the first read, and any other page gets the last five
        // entries.
        if (request.rawQuery.startsWith("page=1"))
            return ScriptedResponse::json(
                200, body({{"items", inboxItems("a", 20)}, {"hasMore", true}, {"page", 1}}));
        // This answer has no hasMore, and the page must take that as the end.
        return ScriptedResponse::json(200, body({{"items", inboxItems("b", 5)}, {"page", 2}}));
    });
    NotificationPage *page = open();
    settle();
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 20);
    EXPECT_EQ(page->emptyState(), nullptr);
    // More pages exist but none is being read, so the footer rests until the list is scrolled.
    EXPECT_EQ(page->list()->footerStatus(), PagingFooterStatus::idle);

    scrollToEnd(page);
    EXPECT_EQ(requests("GET", "/v2/notifications"), 2);
    EXPECT_EQ(m_server.requests().back().rawQuery, "page=2&limit=20");
    // The second page is added to the first, 20 + 5, and does not replace it.
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 25);
    EXPECT_EQ(page->list()->footerStatus(), PagingFooterStatus::end);

    // At the end a further scroll must ask for nothing, so the count stays at the two reads made
    // before.
    scrollToEnd(page);
    EXPECT_EQ(requests("GET", "/v2/notifications"), 2);
}

TEST_F(NotificationPageTest, WhileTheFirstPageLoadsPlaceholdersAreDrawnAsBones)
{
    ScriptedResponse slow = ScriptedResponse::json(200, body({{"items", inboxItems("a", 2)}}));
    // Holds the answer back for 300 ms, so that the loading state lasts long enough to be seen.
    slow.delay = std::chrono::milliseconds(300);
    m_server.on("GET", "/v2/notifications", slow);
    NotificationPage *page = open();
    ASSERT_TRUE(waitUntil([&] { return page->readState()->isLoading(); }));
    EXPECT_TRUE(page->readState()->showsSkeleton());
    // These 15 rows are placeholders made by the page. The server sends only two, which replace
    // them below.
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 15);
    // Placeholders are not entries, so there is nothing to mark yet.
    EXPECT_FALSE(page->markAllButton()->isVisible());
    settle();
    EXPECT_FALSE(page->readState()->isLoading());
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 2);
}

TEST_F(NotificationPageTest, MarkAllPostsAllTrueRefreshesTheCountAndSaysSo)
{
    m_server.on("GET", "/v2/notifications",
                ScriptedResponse::json(200, body({{"items", inboxItems("a", 3)}})));
    m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(200, "{}"));
    // Marking all is followed by a fresh read of the unread count, so this answer has to be ready
    // before the click.
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":0})"));
    NotificationPage *page = open();
    settle();
    ASSERT_TRUE(page->markAllButton()->isVisible());
    EXPECT_EQ(page->markAllButton()->toolTip(), u"Mark all as seen");

    QTest::mouseClick(page->markAllButton(), Qt::LeftButton);
    settle();
    // The post is the last but one request, because the read of the unread count comes after it.
    EXPECT_EQ(m_server.requests()[m_server.requests().size() - 2].body, R"({"all":true})");
    EXPECT_EQ(requests("GET", "/v2/notifications/unread-count"), 1);
    EXPECT_EQ(m_inbox.snack(), u"All notifications marked as seen");
    // The button depends on there being unseen entries. It was visible with three of them and goes
    // once they are seen.
    EXPECT_FALSE(page->markAllButton()->isVisible());
    EXPECT_FALSE(m_inbox.inbox.state().hasUnseen());
}

TEST_F(NotificationPageTest, AnEntryForAnotherRoleIsDimmedAndATapMarksItSeenAndOffersTheSwitch)
{
    ordered_json items = inboxItems("a", 1);
    // This entry names the customer audience but carries a customer_admin thread, which is what
    // sets it apart from the order above for a dealer.
    items.push_back(
        {{"_id", "s1"},
         {"notification", "Support answered"},
         {"notificationType", "SupportReply"},
         {"audience", "customer"},
         {"data", {{"supportThreadId", "t1"}, {"supportThreadKind", "customer_admin"}}}});
    m_server.on("GET", "/v2/notifications", ScriptedResponse::json(200, body({{"items", items}})));
    m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(200, "{}"));
    // Set before the page opens, so the tiles are drawn for a dealer from the start.
    m_inbox.audience = NotificationAudience::merchant;
    NotificationPage *page = open();
    settle();
    const auto &shown = m_inbox.inbox.state().items;
    // Both entries must be there before they are read by index.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(page->tileDelegate()->isDimmed(shown[0]));
    // A reply in a customer's conversation with the platform opens in every role.
    EXPECT_FALSE(page->tileDelegate()->isDimmed(shown[1]));

    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, rowCentre(page, 0));
    settle();
    // The tap sends the id of that entry alone, and this is the last request, so no read of the
    // list or of the count follows it.
    EXPECT_EQ(m_server.requests().back().body, R"({"ids":["a1"]})");
    EXPECT_EQ(requests("POST", "/v2/notifications/seen"), 1);
    // The state is read again here, since the holder may have replaced the list after the tap.
    EXPECT_TRUE(m_inbox.inbox.state().items[0].seen);
    EXPECT_EQ(m_inbox.snack(), u"This is for your Customer role. Switch to Customer to open it.");
    // The refused entry is marked as seen all the same, but the user stays on the inbox.
    EXPECT_EQ(m_inbox.locations().back(), u"/NotificationPage");
}

TEST_F(NotificationPageTest, EmptyFailedAndOfflineInboxesShowTheirStates)
{
    m_server.on("GET", "/v2/notifications", ScriptedResponse::json(200, R"({"items":[]})"));
    NotificationPage *page = open();
    settle();
    ASSERT_NE(page->emptyState(), nullptr);
    EXPECT_EQ(page->emptyState()->card()->shownIcon().name, u"notifications_none");
    EXPECT_FALSE(page->markAllButton()->isVisible());

    // A new script for the same path takes the place of the old one, so each part of the test sets
    // its answer just before the read.
    m_server.on("GET", "/v2/notifications",
                ScriptedResponse::json(500, R"({"error":{"code":"notificationNotFound"}})"));
    // Reads again through the holder that the open page watches, without opening the page anew.
    launch(m_inbox.inbox.getNotification());
    settle();
    ASSERT_TRUE(page->readState()->error());
    EXPECT_EQ(*page->readState()->error(),
              messageCode(QStringLiteral("notificationNotFound"), page));
    ASSERT_NE(page->readState()->errorCard(), nullptr);
    m_server.on("GET", "/v2/notifications",
                ScriptedResponse::json(200, body({{"items", inboxItems("a", 2)}})));
    // The card's button is the retry: the list is read again with the good answer, and the error
    // goes.
    QTest::mouseClick(page->readState()->errorCard()->actionButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->readState()->error());
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 2);

    // Opened again offline: the stored list shows, nothing is asked, the banner shows.
    m_inbox.root->navigator->pop();
    // Clears the earlier reads, so that an empty record proves the offline page asked for nothing.
    m_server.clearRequests();
    m_connectivity.setOnline(false);
    page = open();
    settle();
    // These are the two entries of the last good read, kept from before the connection went.
    EXPECT_EQ(page->list()->rowsModel()->rowCount(), 2);
    EXPECT_TRUE(page->offlineBanner()->isVisible());
    EXPECT_TRUE(m_server.requests().isEmpty());

    // The connection comes back: the banner goes and the inbox is read again.
    m_connectivity.setOnline(true);
    // Being online again is not noticed at once. The page looks again after this interval, so the
    // test's clock is moved on by exactly that much.
    m_clock.advance(NotificationPage::kOfflineRecheck);
    settle();
    EXPECT_FALSE(page->offlineBanner()->isVisible());
    EXPECT_EQ(requests("GET", "/v2/notifications"), 1);
}

TEST_F(NotificationPageTest, TheKeyboardReachesMarkAllAndTheEntriesAndEnterOpensOne)
{
    m_server.on(
        "GET", "/v2/notifications",
        ScriptedResponse::json(200, body({{"items", inboxItems("a", 2, "DebugTestPush")}})));
    m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(200, "{}"));
    NotificationPage *page = open();
    settle();
    // A widget gets the keyboard focus only in the active window.
    page->activateWindow();
    page->markAllButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page->markAllButton()->hasFocus());
    // The key goes to whichever widget has the focus, so the next check tests the real tab order
    // from the button to the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->list());
    // Rows count from 0 and ids from 1, so row 1 is the entry a2.
    page->list()->setCurrentIndex(page->list()->model()->index(1, 0));
    QTest::keyClick(page->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(m_server.requests().back().body, R"({"ids":["a2"]})");
    // The test push has no page to open, so the message shows that Enter went through the opener
    // without leaving the inbox.
    EXPECT_EQ(m_inbox.snack(), u"No action");
}

}  // namespace
}  // namespace vorna::test
