// The support inbox: its documents, the badge, paging, and starting a conversation.
#include "features/admin_support/api/admin_support_models.h"
#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/presentation/support/admin_support_page.h"
#include "features/admin_support/presentation/support/admin_support_thread_cubit.h"
#include "features/admin_support/presentation/support/admin_support_thread_page.h"
#include "features/admin_support/presentation/widgets/admin_support_thread_row_delegate.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/icon_label_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/shell_hooks.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include "admin_support_fixture.h"
#include "open_sheet.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// GET on this path lists the threads and POST starts one, so requests to it are told apart by
// method.
const QByteArray kThreadsPath = "/v2/admin/support/threads";

ordered_json inboxThread(const QString &id, const char *kind = "customer_admin")
{
    return {{"threadId", id.toStdString()}, {"kind", kind}, {"user", {{"name", "Sita"}}}};
}

// Ids carry the page and the index, as in "p2-0", so rows of different pages never share one.
// hasMore is scripted apart from count: nothing here derives it from how full the page is.
ScriptedResponse inboxPage(int page, int count, bool hasMore, int unread = 0)
{
    ordered_json items = ordered_json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(inboxThread(QStringLiteral("p%1-%2").arg(page).arg(i)));
    return ScriptedResponse::json(200, jsonBytes({{"items", items},
                                                  {"page", page},
                                                  {"hasMore", hasMore},
                                                  {"unreadCount", unread}}));
}

// Needs the fixture although it opens no page, because the label function takes a widget as its
// context.
class AdminSupportDocumentsTest : public AdminSupportFixture
{
};

TEST_F(AdminSupportDocumentsTest, ThreadsReadLenientlyAndLabelByKind)
{
    // A number where the list should be reads as an empty list, and the absent page and
    // unreadCount fall back to 1 and 0.
    const AdminSupportThreadListPage bare = AdminSupportThreadListPage::fromMap({{"items", 3}});
    EXPECT_TRUE(bare.items.empty());
    EXPECT_EQ(bare.page, 1);
    EXPECT_EQ(bare.unreadCount, 0);
    // Only a real boolean counts: the string "true" is not converted.
    EXPECT_FALSE(AdminSupportThreadListPage::fromMap({{"hasMore", "true"}}).hasMore);

    struct Case
    {
        ordered_json json;
        const char *label;
        bool hasDate;
    };
    // In order: a customer thread marks staff after the name; a merchant thread shows the dealer's
    // name, and neither the user "Ram" nor the staff flag changes it; without a dealer's name the
    // label is empty; a user that is a string and a date that does not parse are both ignored;
    // without a kind the user's name is used.
    const Case cases[] = {
        {{{"kind", "customer_admin"}, {"user", {{"name", "Sita"}}}, {"isStaff", true}},
         "Sita (agent)", false},
        {{{"kind", "merchant_admin"}, {"dealerName", "Kalimati Gas"}, {"isStaff", true},
          {"user", {{"name", "Ram"}}}},
         "Kalimati Gas", false},
        {{{"kind", "merchant_admin"}}, "", false},
        {{{"user", "Sita"}, {"lastMessageAt", "soon"}}, "", false},
        {{{"user", {{"name", "Hari"}}}, {"lastMessageAt", "2026-12-17T05:00:00Z"}}, "Hari", true},
    };
    const QWidget *context = &m_root->window;
    for (const Case &c : cases) {
        const AdminSupportThreadModel model = AdminSupportThreadModel::fromMap(c.json);
        EXPECT_EQ(adminSupportThreadLabel(model, context), QString::fromUtf8(c.label))
            << c.json.dump();
        EXPECT_EQ(model.lastMessageAt.has_value(), c.hasDate) << c.json.dump();
    }
    // With both keys present "_id" wins over "id". When only "id" is there it is used, and the
    // number 7 becomes the text "7".
    const AdminDealerRow dealer =
        AdminDealerRow::fromMap({{"_id", "d1"}, {"id", "x"}, {"code", "KG"}});
    EXPECT_EQ(dealer.id, u"d1");
    EXPECT_EQ(AdminDealerRow::fromMap({{"id", 7}}).id, u"7");
}

// 99 is the last count written out and 100 the first one capped. Zero and negative counts give an
// empty text, not "0" or "-3".
TEST(AdminSupportBadgeTest, TheBadgeReadsTheCountUpTo99)
{
    struct Case
    {
        qint64 count;
        const char *text;
    };
    for (const Case &c : {Case{0, ""}, Case{1, "1"}, Case{99, "99"}, Case{100, "99+"},
                          Case{250, "99+"}, Case{-3, ""}})
        EXPECT_EQ(adminSupportBadgeText(c.count), QString::fromLatin1(c.text)) << c.count;
}

class AdminSupportInboxTest : public AdminSupportFixture
{
protected:
    // Waits for the loaded status, so the first read must be scripted to succeed before this is
    // called. The checks are EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; a page that never came is returned as null, which each caller asserts on.
    AdminSupportPage *open()
    {
        m_root->open(kAdminSupportRoute.path());
        EXPECT_TRUE(waitUntil([this] {
            return page<AdminSupportPage>() &&
                   page<AdminSupportPage>()->cubit().state().status == PagedListStatus::loaded;
        }));
        AppRootStandIn::settle();
        return page<AdminSupportPage>();
    }
    // The raw queries in the order the server recorded them. Comparing the whole list checks the
    // parameters and also that no extra read was made.
    QStringList pagesAsked() const
    {
        QStringList queries;
        for (const RecordedRequest &request : requestsTo("GET", kThreadsPath))
            queries << QString::fromLatin1(request.rawQuery);
        return queries;
    }
};

TEST_F(AdminSupportInboxTest, TheFirstPageSetsTheBadgeAndLoadMoreAsksTheNextOnce)
{
    // The handler picks its answer by the start of the query, so it relies on "page" being the
    // first parameter. The two pages carry different unread counts, 250 and 9, to show which of
    // them reaches the badge.
    m_server.onRequest("GET", kThreadsPath, [](const RecordedRequest &request) {
        if (request.rawQuery.startsWith("page=2"))
            return inboxPage(2, 3, false, 9);
        return inboxPage(1, 50, true, 250);
    });
    AdminSupportPage *inbox = open();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(pagesAsked(), QStringList{u"page=1&limit=50"_qs});
    EXPECT_EQ(m_unread.count(), 250);
    EXPECT_EQ(adminSupportBadgeText(m_unread.count()), u"99+");
    EXPECT_TRUE(inbox->loadMoreButton()->isVisibleTo(inbox));

    // Holding the answer keeps the second page in flight, so the button's loading state can be
    // checked without racing the server.
    m_server.hold("GET", kThreadsPath);
    QTest::mouseClick(inbox->loadMoreButton(), Qt::LeftButton);
    EXPECT_EQ(inbox->loadMoreButton()->label(), u"Loading");
    EXPECT_FALSE(inbox->loadMoreButton()->isEnabled());
    // Goes straight to the cubit, as the disabled button would not pass a click on. A second call
    // during a running one must not ask again, which the list of two queries below confirms.
    inbox->cubit().loadMore();
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    // 50 rows from the first page and 3 from the second: the further page is appended and does not
    // replace the list.
    ASSERT_TRUE(waitUntil([inbox] { return inbox->rows().rowCount() == 53; }));
    EXPECT_EQ(pagesAsked(), (QStringList{u"page=1&limit=50"_qs, u"page=2&limit=50"_qs}));
    EXPECT_EQ(m_unread.count(), 250) << "a further page leaves the count";
    EXPECT_FALSE(inbox->loadMoreButton()->isVisibleTo(inbox));
}

TEST_F(AdminSupportInboxTest, ALoadOverlappingLoadMoreEndsWithTheFreshListAlone)
{
    m_server.onRequest("GET", kThreadsPath, [](const RecordedRequest &request) {
        if (request.rawQuery.startsWith("page=2"))
            return inboxPage(2, 3, false);
        return inboxPage(1, 50, true, 4);
    });
    AdminSupportPage *inbox = open();
    ASSERT_NE(inbox, nullptr);
    // The hold covers the path, so it catches both the loadMore here and the load that follows.
    // Waiting for a held count of 1 and then 2 fixes the order in which the two requests reach the
    // server.
    m_server.hold("GET", kThreadsPath);
    inbox->cubit().loadMore();
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_server.on("GET", kThreadsPath, inboxPage(1, 2, false, 1));
    inbox->cubit().load();
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 2; }));
    m_server.releaseHeld();
    // The row count is part of the condition because the status alone could still describe the
    // first list of 50.
    ASSERT_TRUE(waitUntil([inbox] {
        return inbox->cubit().state().status == PagedListStatus::loaded &&
               inbox->rows().rowCount() == 2;
    }));
    // Gives an answer that ends late a chance to land before the count is checked again. Rows
    // added by the overlapped loadMore would push it above 2.
    AppRootStandIn::settle();
    EXPECT_EQ(inbox->rows().rowCount(), 2) << "the stale page is dropped";
    EXPECT_EQ(m_unread.count(), 1);
}

TEST_F(AdminSupportInboxTest, AnEmptyInboxAndAFailureKeepTheBadge)
{
    m_server.on("GET", kThreadsPath, ScriptedResponse::json(200, R"({"items": null})"));
    // Starts from 5 so that the 0 below proves the load wrote the count; a fresh holder would show
    // 0 either way.
    m_unread.setCount(5);
    AdminSupportPage *inbox = open();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(inbox->showsEmpty());
    EXPECT_EQ(m_unread.count(), 0) << "a missing unreadCount is 0";

    // The count is 0 by now, so it is set again: still finding 5 after the failed reload shows
    // that the failure did not write to it.
    m_unread.setCount(5);
    m_server.on("GET", kThreadsPath, ScriptedResponse::json(500, "{}"));
    // Runs the reload to its end instead of waiting for the loaded status, which open() waits for
    // and a failed read is not expected to give.
    runTask(inbox->cubit().reload());
    AppRootStandIn::settle();
    EXPECT_EQ(inbox->stateView()->error(), u"Something went wrong. Please try again.");
    EXPECT_EQ(m_unread.count(), 5);
}

// Follows the whole path: the button, the choice of kind, the dealer search, the POST, and the
// page of the new thread. Each step waits for the sheet or page before it acts, because they
// appear asynchronously.
TEST_F(AdminSupportInboxTest, AMerchantStartPostsKindAndDealerAndOpensTheThread)
{
    m_server.on("GET", kThreadsPath, inboxPage(1, 1, false));
    m_server.on("GET", "/v2/admin/dealers",
                ScriptedResponse::json(200, R"({"items": [{"_id": "d1", "code": "KG-1",
                    "displayName": "Kalimati Gas"}], "page": 1})"));
    m_server.on("POST", kThreadsPath, ScriptedResponse::json(201, R"({"threadId": "t9"})"));
    // The thread page reads its thread when it opens, so that read needs an answer too; an empty
    // document is enough here.
    m_server.on("GET", "/v2/admin/support/threads/t9", ScriptedResponse::json(200, "{}"));
    AdminSupportPage *inbox = open();
    ASSERT_NE(inbox, nullptr);
    QTest::mouseClick(inbox->newConversationButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<VornaSheetBody>() != nullptr; }));
    // The choices are found by type and used by position: 0 is the merchant and 1 the customer.
    // The refused start below relies on the same order.
    const QList<IconLabelButton *> choices =
        openSheet<VornaSheetBody>()->findChildren<IconLabelButton *>();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0]->args().label, u"Merchant");
    EXPECT_EQ(choices[1]->args().label, u"Customer");
    QTest::mouseClick(choices[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<SearchPickerSheet>() != nullptr; }));
    SearchPickerSheet *picker = openSheet<SearchPickerSheet>();
    QTest::keyClicks(picker->findChild<QLineEdit *>(), "kal");
    // Moves the fake clock past the pause after typing, so the search for "kal" runs without 300
    // ms of real waiting.
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([picker] { return picker->resultCount() == 1; }));
    EXPECT_EQ(picker->resultTitle(0), u"Kalimati Gas");
    EXPECT_EQ(requestsTo("GET", "/v2/admin/dealers").last().rawQuery, "limit=50&page=1&q=kal");
    picker->pickRow(0);
    ASSERT_TRUE(waitUntil([this] { return page<AdminSupportThreadPage>() != nullptr; }));
    // The body is compared as text, so the order of its keys matters as well. The kind sent is
    // "merchant", while a listed thread carries "merchant_admin".
    EXPECT_EQ(requestsTo("POST", kThreadsPath).last().body, R"({"kind":"merchant","dealerId":"d1"})");
    EXPECT_EQ(page<AdminSupportThreadPage>()->cubit().threadId(), u"t9");

    // Back in the inbox, it loads again.
    const int reads = int(requestsTo("GET", kThreadsPath).size());
    // Opening the inbox has already made a read, so only a count above the one taken before the
    // pop shows a new one.
    m_root->navigator->pop();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("GET", kThreadsPath).size() > reads; }));
}

TEST_F(AdminSupportInboxTest, ARefusedStartShowsItsSnackAndOpensNothing)
{
    m_server.on("GET", kThreadsPath, inboxPage(1, 1, false));
    m_server.on("GET", "/v2/admin/support/users",
                ScriptedResponse::json(200, R"({"items": [{"id": "u7", "phone": "9800000000"}]})"));
    m_server.on("POST", kThreadsPath, ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    AdminSupportPage *inbox = open();
    ASSERT_NE(inbox, nullptr);
    // Launched and not run to its end, since the task goes on only as the test answers the two
    // sheets it opens.
    launch(inbox->startConversation());
    ASSERT_TRUE(waitUntil([] { return openSheet<VornaSheetBody>() != nullptr; }));
    QTest::mouseClick(openSheet<VornaSheetBody>()->findChildren<IconLabelButton *>()[1],
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<SearchPickerSheet>() != nullptr; }));
    SearchPickerSheet *picker = openSheet<SearchPickerSheet>();
    QTest::keyClicks(picker->findChild<QLineEdit *>(), "98");
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([picker] { return picker->resultCount() == 1; }));
    EXPECT_EQ(picker->resultTitle(0), u"9800000000") << "no name: offered by phone";
    picker->pickRow(0);
    ASSERT_TRUE(waitUntil([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(requestsTo("POST", kThreadsPath).last().body,
              R"({"kind":"customer","targetUserId":"u7"})");
    EXPECT_NE(snackText(), QString());
    // The same page object is still on top, so the refusal neither opened a thread nor rebuilt the
    // inbox.
    EXPECT_EQ(page<AdminSupportPage>(), inbox);
}

TEST_F(AdminSupportInboxTest, TheShellHookReadsAndFollowsTheSessionCount)
{
    m_server.on("GET", kThreadsPath, inboxPage(1, 1, false, 100));
    const std::unique_ptr<ShellSupportBadge> badge = makeShellSupportBadge(&m_root->window);
    int heard = 0;
    // The listener writes to heard, which is declared first and therefore outlives the
    // subscription.
    const Subscription listening = badge->listen([&heard] { ++heard; });
    EXPECT_EQ(badge->badge(), QString());
    badge->refresh();
    ASSERT_TRUE(waitUntil([&] { return badge->badge() == u"99+"; }));
    EXPECT_EQ(heard, 1);
    // The hook needs only the count, so it asks for a single row where the inbox asks for 50. The
    // count of 100 comes from unreadCount, not from the number of items.
    EXPECT_EQ(requestsTo("GET", kThreadsPath).last().rawQuery, "page=1&limit=1");
    m_server.on("GET", kThreadsPath, ScriptedResponse::json(500, "{}"));
    badge->refresh();
    AppRootStandIn::settle();
    // A refresh that fails changes nothing a condition could wait for, so a short real wait gives
    // the answer time to arrive.
    QTest::qWait(50);
    EXPECT_EQ(badge->badge(), u"99+") << "a failed refresh keeps the count";
}

}  // namespace
}  // namespace vorna::test
