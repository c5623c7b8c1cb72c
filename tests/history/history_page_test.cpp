// The history pages through the real routes, holders and repositories against the fake
// server: the own and business history, the linked members' history, their sheets and the
// receipt.
#include "features/history/history_routes.h"
#include "features/history/presentation/cubit/history_cubit.h"
#include "features/history/presentation/cubit/history_writes.h"
#include "features/history/presentation/history_page.h"
#include "features/history/presentation/receipt/order_receipt.h"
#include "features/history/presentation/widgets/history_sheets.h"

#include "core/bloc/provider.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "legacy_api_fixture.h"
#include "open_sheet.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QImage>
#include <QTabBar>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds one order record as the server sends it. The amount is a string, so a test can pass text
// that is no number, such as "x". An order is unsettled and delivered by "m1" unless the caller
// says otherwise, and the ticket number follows from the id: "a1" gives "Ta1". The fixed date is
// 20:00 UTC on 7 March, which is already 01:45 on 8 March in Kathmandu (+5:45); the receipt test
// depends on that.
ordered_json order(const char *id, const char *status, const char *amount, bool settled = false,
                   const char *by = "m1")
{
    return {{"settledWithBusiness", settled},
            {"deliveredBy", by},
            {"requestStatus", status},
            {"_id", id},
            {"ticketId", std::string("T") + id},
            {"phoneNumber", "9812345678"},
            {"deliveryDate", "2081-01-10"},
            {"deliveryTime", "12:00pm - 02:00pm"},
            {"deliveryLocation", "Baneshwor"},
            {"deliveryLocationRaw", "27.7,85.3"},
            {"cylinderStatus", "Full"},
            {"totalAmount", amount},
            {"cylinderQty", "1"},
            {"note", ""},
            {"business", "9800000002"},
            {"date", "2025-03-07T20:00:00.000Z"}};
}

// Wraps orders in a 200 answer with the counters the tabs show. The counters are independent of
// the items, so a page can hold four completed orders and still claim three ongoing ones. The
// vector is taken by value, which is why its items can be moved out.
ScriptedResponse page(std::vector<ordered_json> orders, int ongoing = 0, int completed = 0)
{
    ordered_json items = ordered_json::array();
    for (ordered_json &item : orders)
        items.push_back(std::move(item));
    return ScriptedResponse::json(200, QByteArray::fromStdString(
                                           ordered_json{{"items", items},
                                                        {"OngoingLength", ongoing},
                                                        {"CompletedLength", completed},
                                                        {"CancalledLength", 0}}
                                               .dump()));
}

// Holds the app root, the role and the holders the pages read. The tests open a page by its route,
// then watch the holder's state to learn when an answer has arrived, and read the fake server's
// request log to see what was asked.
class HistoryPageTest : public LegacyApiTest
{
protected:
    // Sign-in, holders and routes are in place before a test opens a page, since the page finds
    // its holders through the window's scope. The connectivity and the state store belong to the
    // base fixture, so they exist before the holders that take their addresses.
    HistoryPageTest()
        : m_history(HistoryTabsCubit::legacyPages(), &m_connectivity, &m_stateStore)
        , m_linked(HistoryTabsCubit::legacyPages(), &m_connectivity, &m_stateStore)
        , m_rating(&m_connectivity)
        , m_changes(&m_connectivity)
    {
        signInLegacy(legacyJwt(m_clock, 3600), legacyJwt(m_clock, 7200));
        ProviderScope &scope = ProviderScope::of(&m_root.window);
        scope.provide(&m_history);
        scope.provide(&m_linked);
        scope.provide(&m_rating);
        scope.provide(&m_changes);
        // The type is spelled out so that the fake is registered as ActiveRole; deduction would
        // have used FakeActiveRole.
        scope.provide<ActiveRole>(&m_role);
        addHistoryRoutes(m_root.routes);
    }
    // The save-path chooser is static and would outlive the test, while the receipt test's lambdas
    // refer to its local variables. Clearing it here keeps them from reaching a later test.
    ~HistoryPageTest() override { OrderReceiptPage::setChooseSavePath({}); }

    // Takes the last page of the type among the navigator's children, or null when there is none,
    // so callers assert on it before use.
    template <typename Page> Page *top() const
    {
        const QList<Page *> pages = m_root.navigator->findChildren<Page *>();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // Reads a toast before a snack bar, so a toast hides the bar's text. With neither on screen
    // the result is an empty string, which lets waitUntil poll it.
    QString snack() const
    {
        if (const SnackPanel *toast = currentToast())
            return toast->message();
        const SnackPanel *bar = currentSnackBar(&m_root.window);
        return bar ? bar->message() : QString();
    }
    // Searches the log backwards for the newest request to the path. The index is signed, so an
    // empty log starts at -1 and the loop does not run. A path that was not asked gives an empty
    // array, the same as a request without a query.
    QByteArray lastQuery(const QByteArray &path) const
    {
        for (qsizetype i = m_server.requests().size() - 1; i >= 0; --i) {
            if (m_server.requests()[i].path == path)
                return m_server.requests()[i].rawQuery;
        }
        return {};
    }
    // Returns void because ASSERT_NE leaves the function with a plain return. A null widget
    // therefore ends this helper, not the calling test, which goes on with the failure recorded.
    static void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }

    AppRootStandIn m_root;
    FakeActiveRole m_role;
    HistoryCubit m_history;
    HistoryLinkedCubit m_linked;
    RatingCubit m_rating;
    RequestChangeCubit m_changes;
};

TEST_F(HistoryPageTest, ABusinessSeesWhatEachMemberOwesAndMarksItPaidOnConfirming)
{
    m_role.values.type = UserType::business;
    // Two unsettled orders by m1 add up to 1500 + 2390.5 = 3890.5, shown as Rs 3,891. The m2 order
    // has no readable amount and must give no line of its own; a4 is settled and must not raise
    // the sum to 4,791.
    m_server.on("GET", route("getallrequestcylinder"),
                page({order("a1", "Completed", "1500"), order("a2", "Completed", "2390.5"),
                      order("a3", "Completed", "x", false, "m2"),
                      order("a4", "Completed", "900", true)},
                     3, 4));
    m_server.on("POST", route("markOrderPaid"), ScriptedResponse::json(200, "{}"));
    m_root.open(QStringLiteral("/HistoryPage?active=Completed"));
    auto *history = top<HistoryPage>();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_history.state().is<HistorySuccess>(); }));
    EXPECT_EQ(lastQuery(route("getallrequestcylinder")), "status=Completed&page=1&limit=20");
    EXPECT_EQ(history->summaryLines(), QStringList{"m1: Rs 3,891 to receive"});
    // The numbers come from the answer's counters: three ongoing orders are announced though this
    // page holds none.
    EXPECT_EQ(history->tabs()->tabText(0), "Ongoing Order (3)");
    EXPECT_EQ(history->tabs()->tabText(1), "Full Order (4)");

    // Row 0 is a1. The action only opens the question, so no POST may exist until Yes is pressed.
    history->act(0, HistoryCardDelegate::markPaid);
    AppRootStandIn::settle();
    auto *confirm = openSheet<DailogueYesNoBottomSheet>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(m_server.requestCount("POST", route("markOrderPaid")), 0);
    press(confirm->yesButton());
    ASSERT_TRUE(waitUntil([&] { return snack() == u"Order status changed"; }));
    // The shown tab is asked again.
    EXPECT_TRUE(waitUntil([&] {
        return m_server.requests().last().path == route("getallrequestcylinder");
    }));
    // The reload comes after the POST, so the last request is not the one wanted and the whole log
    // is searched. The body is compared as text, byte for byte.
    bool posted = false;
    for (const RecordedRequest &request : m_server.requests())
        posted |= request.path == route("markOrderPaid") && request.body == R"({"id":"a1"})";
    EXPECT_TRUE(posted);
}

TEST_F(HistoryPageTest, ACustomersEmptyTabOffersAnOrderAndTheOwnListIsAsked)
{
    m_server.on("GET", route("getrequestcylinder"), page({}, 0, 0));
    m_root.open(QStringLiteral("/HistoryPage"));
    auto *history = top<HistoryPage>();
    ASSERT_NE(history, nullptr);
    // Waits for both the empty view and the success state; the pointer is thereby known to be set
    // when the card is read below.
    ASSERT_TRUE(waitUntil([&] { return history->emptyView() && m_history.state().is<HistorySuccess>(); }));
    EXPECT_EQ(lastQuery(route("getrequestcylinder")), "status=Ongoing&page=1&limit=20");
    EXPECT_EQ(history->emptyView()->card()->actionButton() != nullptr, true);
    // A customer's list has its own address; the one a business uses must stay untouched.
    EXPECT_EQ(m_server.requestCount("GET", route("getallrequestcylinder")), 0);
}

TEST_F(HistoryPageTest, TheLinkedHistoryShowsTheAmountOwedAndChangesAStatus)
{
    // One answer for each read, in the order the test causes them: the first Ongoing list, the
    // Completed tab, Ongoing again on the way back, and the reload after the status change. A step
    // added in between would shift the answers behind it.
    m_server.onSequence("GET", route("getlinkedrequestcylinder"),
                        {page({order("b1", "Ongoing", "1000")}, 1, 2),
                         page({order("b2", "Completed", "1500"), order("b3", "Completed", "500", true)}, 1, 2),
                         page({order("b1", "Ongoing", "1000")}, 1, 2),
                         page({}, 0, 3)});
    m_server.on("POST", route("statusrequestcylinder"), ScriptedResponse::json(200, "{}"));
    m_root.open(QStringLiteral("/HistoryLinkedPage"));
    auto *linked = top<HistoryPage>();
    ASSERT_NE(linked, nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_linked.state().is<HistorySuccess>(); }));
    EXPECT_EQ(lastQuery(route("getlinkedrequestcylinder")), "status=Ongoing&page=1&limit=20");
    // Emits the tab bar's signal directly, so no mouse position is needed.
    linked->tabs()->tabBarClicked(1);
    ASSERT_TRUE(waitUntil([&] { return !linked->summaryLines().isEmpty(); }));
    // Only b2 counts: b3 is settled, so its 500 is left out and 1,500 remains.
    EXPECT_EQ(linked->summaryLines(), QStringList{"Amount to pay to business: Rs 1,500"});
    // The Ongoing tab keeps its list: the banner stays on every tab.
    linked->tabs()->tabBarClicked(0);
    // The row count is checked as well as the state, because act(0) below needs a row to work on.
    ASSERT_TRUE(waitUntil([&] { return m_linked.state().is<HistorySuccess>() && linked->list()->model()->rowCount() >= 1; }));
    EXPECT_EQ(linked->summaryLines(), QStringList{"Amount to pay to business: Rs 1,500"});

    linked->act(0, HistoryCardDelegate::changeStatus);
    AppRootStandIn::settle();
    auto *sheet = openSheet<ChangeOrderStatusBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    const QList<CusButton *> choices = sheet->findChildren<CusButton *>();
    // The order is ongoing, and the sheet offers two choices; the first one must send "Completed",
    // as the body below shows.
    ASSERT_EQ(choices.size(), 2);
    press(choices.first());
    ASSERT_TRUE(waitUntil([&] { return snack() == u"Order status changed"; }));
    bool posted = false;
    for (const RecordedRequest &request : m_server.requests())
        posted |= request.path == route("statusrequestcylinder") &&
                  request.body == R"({"id":"b1","status":"Completed"})";
    EXPECT_TRUE(posted);
}

TEST_F(HistoryPageTest, TheReceiptIsDatedInKathmanduAndSavedUnderAPlainName)
{
    ordered_json json = order("a1", "Completed", "3890");
    // A colon is not allowed in file names on some systems. It makes the cleaning visible: "A:7"
    // has to become "A_7" in the suggested name.
    json["ticketId"] = "A:7";
    QTemporaryDir folder;
    QString chosen;
    // Stands in for the file dialog: it notes the suggested name without its folder and answers
    // with that name inside the temporary folder, which is removed when the test ends.
    OrderReceiptPage::setChooseSavePath([&](QWidget *, const QString &suggested) -> QString {
        chosen = QFileInfo(suggested).fileName();
        return QDir(folder.path()).filePath(chosen);
    });
    // The order travels as the route's argument, so the receipt needs no answer from the server.
    m_root.open(kOrderReceiptRoute.path(), Order::fromMap(json));
    auto *receipt = top<OrderReceiptPage>();
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(receipt->receipt()->lines().contains(u"2025-03-08"));
    EXPECT_TRUE(receipt->receipt()->lines().contains(u"Paid: Unpaid"));
    ASSERT_TRUE(receipt->save());
    EXPECT_EQ(chosen, u"vorna_receipt_A_7.png");
    const QImage image(QDir(folder.path()).filePath(chosen));
    // An image that failed to load has width 0, so this also shows that the file was written and
    // can be read back.
    EXPECT_EQ(image.width(), 720);

    // A folder that cannot be written says so.
    OrderReceiptPage::setChooseSavePath(
        [&](QWidget *, const QString &) -> QString { return folder.path() + QStringLiteral("/no/such/x.png"); });
    // The folders in this path do not exist. The failure is told twice: false to the caller, and a
    // message on screen.
    EXPECT_FALSE(receipt->save());
    EXPECT_EQ(snack(), u"The receipt could not be saved. Choose another folder and try again.");
}

}  // namespace
}  // namespace vorna::test
