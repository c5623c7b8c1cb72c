// The dealer's support threads: the list by kind, and new conversations with a customer or a
// staff member, on the fake server.
#include "features/business/presentation/support/business_support_page.h"
#include "features/business/presentation/support/business_support_thread_row.h"
#include "features/support/presentation/support_thread_page.h"
#include "features/support/support_routes.h"

#include "core/frame/vorna_app_bar.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "business_root.h"
#include "run_task.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using namespace std::chrono_literals;
using test::ScriptedResponse;

// The list is read and new threads are created on this one path, so the tests tell the two apart
// by method.
const QByteArray kThreadsPath = "/v2/dealers/d1/support/threads";
const QByteArray kMembersPath = "/v2/dealers/d1/members";

class BusinessSupportTest : public test::AppFixture
{
protected:
    // The thread routes are added here because BusinessRoot brings only the business ones, and a
    // tapped row has to lead somewhere. The four threads cover a support thread, a staff thread
    // without a preview, a customer thread, and one of an unknown kind whose user is a string
    // instead of an object.
    BusinessSupportTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        addSupportRoutes(m_root.root.routes);
        m_server.on("GET", kThreadsPath, ScriptedResponse::json(200, R"({"items": [
            {"threadId": "t1", "kind": "merchant_admin", "unread": true,
             "lastMessagePreview": "Your invoice is ready"},
            {"threadId": "t2", "kind": "dealer_staff", "user": {"name": "Hari"}},
            {"threadId": "t3", "kind": "customer_dealer", "user": {"name": "Sita"},
             "lastMessagePreview": "Thanks!"},
            {"threadId": "t4", "kind": "x", "user": "Ram"}]})"));
        // The prefix ends in a slash, so it covers the messages of whichever thread is opened but
        // not the list path itself.
        m_server.onPathPrefix("GET", kThreadsPath + "/", [](const test::RecordedRequest &) {
            return ScriptedResponse::json(200, R"({"messages": []})");
        });
    }

    // Returns null if the route did not lead to the page. ASSERT macros work only in functions
    // that return void, so this one uses EXPECT and each test asserts on the result.
    BusinessSupportPage *open()
    {
        m_root.root.open(kBusinessSupportRoute.path());
        BusinessSupportPage *page = m_root.top<BusinessSupportPage>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(test::waitUntil([&] { return !page->loading(); }));
        }
        test::AppRootStandIn::settle();
        return page;
    }
    SupportThreadPage *chat() const
    {
        // Null while some other page is on top, which is what the tests wait on after a tap. The
        // page is cast straight from the navigator, not through top(), which looks inside a
        // DeferredPage.
        return qobject_cast<SupportThreadPage *>(m_root.root.navigator->currentPage());
    }
    QString chatTitle() const
    {
        SupportThreadPage *page = chat();
        return page ? page->findChild<VornaAppBar *>()->title() : QString();
    }
    // Null while no sheet is under the window; the staff test reads that as "nothing was offered".
    VornaSheet *sheet() const { return m_root.root.window.findChild<VornaSheet *>(); }

    test::BusinessRoot m_root;
};

TEST_F(BusinessSupportTest, RowsAreTitledByKindAndARowOpensItsThread)
{
    BusinessSupportPage *page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 4u);
    // In the order of the served items. The support thread has a fixed title, a staff member's
    // name gets "(agent)" added, and a customer's name stands alone. The malformed fourth thread
    // still gets a row, with an empty title, instead of failing the whole list. A missing "unread"
    // counts as read.
    const std::vector<std::pair<QString, bool>> expected{{QStringLiteral("Vorna support"), true},
                                                         {QStringLiteral("Hari (agent)"), false},
                                                         {QStringLiteral("Sita"), false},
                                                         {QString(), false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page->rows()[i]->title(), expected[i].first) << i;
        EXPECT_EQ(page->rows()[i]->showsUnreadDot(), expected[i].second) << i;
    }
    EXPECT_TRUE(page->rows()[0]->previewText()->isVisibleTo(page));
    // The second thread came without a preview, so its preview line is hidden rather than left as
    // an empty gap.
    EXPECT_FALSE(page->rows()[1]->previewText()->isVisibleTo(page));
    EXPECT_FALSE(page->emptyView()->isVisibleTo(page));

    QTest::mouseClick(page->rows()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return chat() != nullptr; }));
    // The chat carries the same title as the row that opened it.
    EXPECT_EQ(chatTitle(), QStringLiteral("Hari (agent)"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return m_server.requestCount("GET", kThreadsPath + "/t2/messages") == 1; }));
    // Back on the list it reads again (past the memory cache once something was written).
    ApiServiceV2::clearMemoryCache();
    // Taken just before going back, so that the wait below can be met only by a read that follows
    // the pop.
    const int listReads = m_server.requestCount("GET", kThreadsPath);
    m_root.root.navigator->pop();
    ASSERT_TRUE(
        test::waitUntil([&] { return m_server.requestCount("GET", kThreadsPath) > listReads; }));
}

TEST_F(BusinessSupportTest, StaffOffersActiveMembersOnlyAndOpensNothingWithoutThem)
{
    BusinessSupportPage *page = open();
    ASSERT_NE(page, nullptr);
    // Only invited members, or no member list: no sheet, no thread.
    for (const ScriptedResponse &members :
         {ScriptedResponse::json(200, R"({"items": [{"userId": "u9", "state": "invited"}]})"),
          ScriptedResponse::json(500, "{}")}) {
        m_server.on("GET", kMembersPath, members);
        // Without this the second round could be answered from the memory cache and never see the
        // failure.
        ApiServiceV2::clearMemoryCache();
        test::runTask(page->openStaffPicker());
        test::AppRootStandIn::settle();
        EXPECT_EQ(sheet(), nullptr);
    }
    // Counted after both rounds, so neither of them may have created a thread.
    EXPECT_EQ(m_server.requestCount("POST", kThreadsPath), 0);

    m_server.on("GET", kMembersPath, ScriptedResponse::json(200, R"({"items": [
        {"userId": "u9", "name": "Gita", "state": "invited"},
        {"userId": "u2", "name": "  ", "phone": "9841000002", "state": "active"}]})"));
    ApiServiceV2::clearMemoryCache();
    m_server.on("POST", kThreadsPath, ScriptedResponse::json(201, R"({"threadId": "t7"})"));
    // The task is kept and not run to its end here: it waits for a choice in the sheet, and the
    // tap that makes the choice comes further down.
    QCoro::Task<void> picking = page->openStaffPicker();
    ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr; }));
    test::AppRootStandIn::settle();
    const QList<VornaGroupedTile *> tiles = sheet()->findChildren<VornaGroupedTile *>();
    // One tile for two members: Gita is only invited. The other has a name of spaces, which counts
    // as no name, so the phone number is the title.
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles[0]->args().title, QStringLiteral("9841000002"));
    tiles[0]->args().onTap();
    ASSERT_TRUE(test::waitUntil([&] { return chat() != nullptr; }));
    // Opening the chat reads its messages, so the POST need not be the last request and has to be
    // searched for. The flag makes the test fail if the loop finds none, as the body check inside
    // would then never run.
    bool posted = false;
    for (const test::RecordedRequest &request : m_server.requests()) {
        if (request.method == "POST" && request.path == kThreadsPath) {
            EXPECT_EQ(request.body, R"({"kind":"staff","targetUserId":"u2"})");
            posted = true;
        }
    }
    EXPECT_TRUE(posted);
    EXPECT_EQ(chatTitle(), QStringLiteral("9841000002 (agent)"));
}

TEST_F(BusinessSupportTest, ACustomerFoundBySearchGetsAThreadTitledByPhoneWithoutAName)
{
    // The search has its own path and is scripted before the picker opens, with one customer who
    // has an empty name and one who has no phone.
    BusinessSupportPage *page = open();
    ASSERT_NE(page, nullptr);
    m_server.on("GET", "/v2/dealers/d1/support/customers", ScriptedResponse::json(200, R"({"items": [
        {"id": "c1", "name": "", "phone": "9800000001"}, {"id": "c2", "name": "Sita"}]})"));
    m_server.on("POST", kThreadsPath, ScriptedResponse::json(201, R"({"threadId": "t8"})"));
    QCoro::Task<void> picking = page->openCustomerPicker();
    // Assigned inside the wait, so that the sheet found by the last poll is the one used
    // afterwards.
    SearchPickerSheet *picker = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        picker = m_root.root.window.findChild<SearchPickerSheet *>();
        return picker != nullptr;
    }));
    // Typed key by key into the inner line edit, as a user would, so that the field's own handling
    // of edits runs.
    QTest::keyClicks(picker->field()->editor(), QStringLiteral("98"));
    // The search waits for a pause in the typing, measured on the test clock, so the clock has to
    // be moved on before results can arrive.
    m_clock.advance(300ms);
    ASSERT_TRUE(test::waitUntil([&] { return picker->resultCount() == 2; }));
    EXPECT_EQ(picker->resultTitle(0), QStringLiteral("9800000001"));
    EXPECT_EQ(m_server.requests().last().rawQuery, QByteArray("q=98"));
    // Row 0 is the customer without a name, so both the row and the chat show the phone number. A
    // customer's title has no "(agent)" after it, unlike a staff member's.
    picker->pickRow(0);
    ASSERT_TRUE(test::waitUntil([&] { return chat() != nullptr; }));
    EXPECT_EQ(chatTitle(), QStringLiteral("9800000001"));
    bool posted = false;
    for (const test::RecordedRequest &request : m_server.requests()) {
        if (request.method == "POST" && request.path == kThreadsPath) {
            // The kind sent is "customer", while the threads in the list carry "customer_dealer";
            // the request and the list use different words.
            EXPECT_EQ(request.body, R"({"kind":"customer","targetUserId":"c1"})");
            posted = true;
        }
    }
    EXPECT_TRUE(posted);
}

TEST_F(BusinessSupportTest, NoThreadsShowsTheEmptyViewAndAFailureTheErrorCard)
{
    // Replaces the answer set by the fixture, and must come before open(), which loads the list at
    // once.
    m_server.on("GET", kThreadsPath, ScriptedResponse::json(200, R"({"items": []})"));
    BusinessSupportPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->emptyView()->isVisibleTo(page));
    m_server.on("GET", kThreadsPath, ScriptedResponse::json(500, "{}"));
    // The memory cache is not cleared here, so the error can show only if load(true) asks the
    // server again instead of reusing the empty list.
    test::runTask(page->load(true));
    test::AppRootStandIn::settle();
    EXPECT_EQ(page->readState()->error(), QStringLiteral("Something went wrong. Please try again."));
}

}  // namespace
}  // namespace vorna
