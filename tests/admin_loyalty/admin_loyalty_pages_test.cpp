// The loyalty pages through the real route table, holders and repository over the fake
// platform: the hub's entries, both grant forms with their checks, keys and confirmation, the
// history's paging, and the customers list's search, count and pick.
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/views/admin_page.h"
#include "features/admin_loyalty/admin_loyalty_routes.h"
#include "features/admin_loyalty/api/admin_loyalty_routes.h"
#include "features/admin_loyalty/presentation/views/admin_loyalty_customers_page.h"
#include "features/admin_loyalty/presentation/views/admin_loyalty_page.h"
#include "features/admin_loyalty/presentation/views/widget/bulk_grant_form.h"
#include "features/admin_loyalty/presentation/views/widget/customer_search.h"
#include "features/admin_loyalty/presentation/views/widget/grant_card_delegate.h"
#include "features/admin_loyalty/presentation/views/widget/loyalty_tab.h"
#include "features/admin_loyalty/presentation/views/widget/merchant_row.h"
#include "features/admin_loyalty/presentation/views/widget/signed_amount.h"
#include "features/admin_loyalty/presentation/views/widget/single_grant_form.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Each path both scripts an answer on the fake server and filters its recorded requests in sent(),
// which compares the whole path. The query string is recorded separately, so it must stay out of
// these values.
constexpr const char *kGrants = "/v2/admin/loyalty/grants";
constexpr const char *kCustomers = "/v2/admin/loyalty/customers";
constexpr const char *kAdjust = "/v2/admin/loyalty/adjust";
constexpr const char *kBulk = "/v2/admin/loyalty/bulk-adjust";

// A role fixed at admin. Both changing methods do nothing, so no page under test can switch the
// user type halfway through.
class AdminRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

// Builds one page of customers whose userId and name are both the prefix plus the index, so a row
// tells which search it answers and where it stood: prefix "ram" gives "ram3" at row 3. The total
// is independent of count, which lets a test send 20 rows and claim 240. Phone endings start at 10
// so that they keep two digits for up to 90 rows.
QByteArray customersAnswer(const QString &prefix, int count, qint64 total, bool hasMore)
{
    ordered_json items = ordered_json::array();
    for (int i = 0; i < count; ++i)
        items.push_back({{"userId", QString(prefix + QString::number(i)).toStdString()},
                         {"name", QString(prefix + QString::number(i)).toStdString()},
                         {"phone", "98000000" + std::to_string(10 + i)},
                         {"points", 100 + i}});
    return QByteArray::fromStdString(
        ordered_json{{"items", items}, {"total", total}, {"hasMore", hasMore}}.dump());
}

// Starts each test signed in as an admin, with both route sets added and the window already
// showing. A test scripts its own server answers first and then calls open(), because a page may
// ask for data as soon as it appears.
class AdminLoyaltyPagesTest : public AppFixture
{
protected:
    AdminLoyaltyPagesTest()
    {
        // The token expires an hour after the fake clock's time, not the machine's, so the few
        // hundred milliseconds a test advances cannot end the session.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminConsoleRoutes(m_root->routes);
        addAdminLoyaltyRoutes(m_root->routes);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        // The loyalty page reads the grant history when it opens, so an empty one is the default.
        // Tests that need history rows or a failure script this path again before opening.
        m_server.on("GET", kGrants, ScriptedResponse::json(200, R"({"items": []})"));
        // The size matters to the tests: two history cards must not fill the height, and a long
        // granter must not fit on one line of the width. The window must also be shown, since
        // click() and shown() both depend on visibility.
        m_root->window.resize(420, 900);
        m_root->window.show();
    }
    ~AdminLoyaltyPagesTest() override
    {
        // Reset here instead of leaving it to member destruction, so that the settling after it
        // runs while the base fixture, with its fake server and clock, is still alive.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Navigates, waits for a page of the wanted type to be on top, then settles. The result of the
    // wait is not checked here: if the page never comes, the final cast gives null, which is why
    // callers assert on the pointer.
    template <typename Page> Page *open(const QString &location)
    {
        m_root->open(location);
        waitUntil([this] { return qobject_cast<Page *>(m_root->navigator->currentPage()); });
        settle();
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Gives null when the page on top is of another type, so it also serves to check where
    // navigation ended.
    template <typename Page> Page *current() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Returns copies in the order they were recorded, so index 0 is the earliest. It reads the
    // server's list afresh on each call and can therefore be polled inside waitUntil.
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    // Keeps the query as it was sent, so comparisons also fix the order of the parameters and show
    // that no others were added.
    static QString queryOf(const RecordedRequest &request) { return QString::fromUtf8(request.rawQuery); }
    // Parses into ordered_json, which keeps the fields in the order sent. That is what lets a test
    // compare a whole body as one dumped string.
    static ordered_json bodyOf(const RecordedRequest &request)
    {
        return ordered_json::parse(request.body.toStdString());
    }
    static void settle() { AppRootStandIn::settle(); }
    // The assertion leaves only this helper, not the calling test, so a null or hidden widget
    // marks the test failed but the test runs on. Assert a pointer in the test itself before using
    // it further.
    static void click(QWidget *widget)
    {
        ASSERT_TRUE(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // Replaces the field's text with real key events, so the form sees a user's edit; setText
    // would not emit textEdited. Nothing is settled afterwards, and spaces in the text are typed
    // as given.
    static void type(CusTextForm *field, const QString &text)
    {
        QLineEdit *line = field->findChild<QLineEdit *>();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }
    // A hidden label reads as empty, so one comparison checks both the wording and that the user
    // can see it. Text left over in a hidden label does not count.
    static QString shown(const KitText *text) { return text->isVisible() ? text->text() : QString(); }
    static void type(SearchField *field, const QString &text)
    {
        field->editor()->selectAll();
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClicks(field->editor(), text);
    }
    // Types into a customer search and lets its pause pass.
    void search(CustomerSearch *search, const QString &text)
    {
        type(search->field(), text);
        // Only the fake clock moves, so the pause costs no real time. The wait that follows is for
        // the answer and needs at least one result; results left from an earlier search would end
        // it at once.
        m_clock.advance(std::chrono::milliseconds(300));
        waitUntil([&] { return !search->results().empty(); }, std::chrono::seconds(5));
        settle();
    }

    // Declared before m_root so that it is destroyed after it: the window's scope holds a pointer
    // to this member.
    AdminRole m_role;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(AdminLoyaltyPagesTest, TheHubOpensTheGrantsAndThePlainCustomersList)
{
    // Three rows with a total of 240, so the count text checked below can only come from the total
    // and not from the rows.
    m_server.on("GET", kCustomers, ScriptedResponse::json(200, customersAnswer("c", 3, 240, false)));
    auto *hub = open<AdminPage>(kAdminRoute.path());
    ASSERT_TRUE(hub);
    // Looks a tile up by title through the hub's sections, passing over widgets of other types,
    // and gives null if none matches. It is called again after each navigation instead of keeping
    // a tile pointer.
    const auto tile = [&](const QString &title) -> VornaGroupedTile * {
        for (VornaGroupedSection *section : hub->sections()) {
            for (QWidget *found : section->tiles()) {
                auto *row = qobject_cast<VornaGroupedTile *>(found);
                if (row && row->args().title == title)
                    return row;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(tile(QStringLiteral("Customers")));
    click(tile(QStringLiteral("Customers"))->inkWell());
    auto *customers = current<AdminLoyaltyCustomersPage>();
    ASSERT_TRUE(customers);
    // The row count is tested first because at(0) needs a row to exist, and the id shows that the
    // row came from the scripted answer.
    ASSERT_TRUE(waitUntil([&] { return customers->rows().rowCount() == 3 &&
                                       customers->rows().at(0).userId == u"c0"; }));
    EXPECT_EQ(customers->count()->text(), u"Total customers: 240");
    // A plain list takes no taps.
    Q_EMIT customers->list()->rowActivated(0);
    // Gives any navigation started by the tap time to happen; without it the unchanged page below
    // would prove nothing.
    settle();
    EXPECT_EQ(current<AdminLoyaltyCustomersPage>(), customers);

    m_root->navigator->pop();
    settle();
    ASSERT_TRUE(tile(QStringLiteral("Loyalty")));
    click(tile(QStringLiteral("Loyalty"))->inkWell());
    EXPECT_TRUE(current<AdminLoyaltyPage>());
}

// Walks the form through its checks in order (customer, amount, reason), then sends three times. A
// resend of unchanged content carries the same idempotency key, so a grant whose answer was lost
// can be recognised as the same one, while an edit in between gives a new key.
TEST_F(AdminLoyaltyPagesTest, SingleGrantChecksInOrderAndKeepsItsKeyUntilAnEdit)
{
    m_server.on("GET", kCustomers, ScriptedResponse::json(200, customersAnswer("Ram", 2, 2, false)));
    // Two dropped connections allow one unedited resend to be compared with the first try; the
    // third answer succeeds after an edit.
    m_server.onSequence("POST", kAdjust,
                        {ScriptedResponse::dropped(), ScriptedResponse::dropped(),
                         ScriptedResponse::json(200, "{}")});
    auto *page = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(page);
    SingleGrantForm *form = page->singleForm();

    click(form->submitButton());
    EXPECT_EQ(shown(form->error()), u"Pick a customer first");

    // Two keystrokes inside the pause make one search.
    type(form->search()->field(), QStringLiteral("ra"));
    // 200 ms is short of the 300 ms pause, and the new typing starts the pause again. "ra" is
    // therefore never searched, although 500 ms pass in all.
    m_clock.advance(std::chrono::milliseconds(200));
    search(form->search(), QStringLiteral("ram"));
    ASSERT_EQ(sent("GET", kCustomers).size(), 1);
    EXPECT_EQ(queryOf(sent("GET", kCustomers)[0]), u"search=ram&page=1&limit=5");
    ASSERT_EQ(form->search()->resultRows().size(), 2);
    click(form->search()->resultRows()[0]);
    ASSERT_TRUE(form->picked());
    EXPECT_EQ(form->picked()->userId, u"Ram0");
    EXPECT_TRUE(form->error()->isHidden());  // the pick is an edit

    click(form->submitButton());
    EXPECT_EQ(shown(form->error()), u"Enter a points amount");
    // The sign comes from this button and not from the text: typing 50 with deduct on sends -50.
    click(form->amount()->deductButton());
    type(form->amount()->amount(), QStringLiteral("50"));
    click(form->submitButton());
    EXPECT_EQ(shown(form->error()), u"A reason is required");
    // The spaces around the reason are trimmed before sending, and an order number of spaces alone
    // is left out of the body, as the comparison of the first post shows.
    type(form->reason(), QStringLiteral(" Refund "));
    type(form->orderNumber(), QStringLiteral("  "));

    click(form->submitButton());
    // The server records the request before the form has heard of the failure, so the count alone
    // is not enough. Waiting for busy to end makes sure the next click meets an idle form.
    ASSERT_TRUE(waitUntil([&] { return sent("POST", kAdjust).size() == 1 && !form->busy(); }));
    settle();
    // Only the presence of a message is checked, so the wording for a dropped connection may
    // change freely.
    EXPECT_FALSE(shown(form->error()).isEmpty());
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return sent("POST", kAdjust).size() == 2 && !form->busy(); }));
    settle();
    // The edit that must change the key. Deduct is still on after the failures, so this sends -60.
    type(form->amount()->amount(), QStringLiteral("60"));
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return form->flash().has_value(); }));
    EXPECT_EQ(*form->flash(), u"Points updated for this customer");

    const QList<RecordedRequest> posts = sent("POST", kAdjust);
    ASSERT_EQ(posts.size(), 3);
    ordered_json first = bodyOf(posts[0]);
    // The key is taken out and kept for the comparisons with the later posts; what remains is
    // fixed and can be compared as a whole.
    const std::string key = first.at("idempotencyKey").get<std::string>();
    first.erase("idempotencyKey");
    EXPECT_EQ(first.dump(), R"({"userId":"Ram0","points":-50,"note":"Refund"})");
    EXPECT_EQ(bodyOf(posts[1]).at("idempotencyKey"), key);
    EXPECT_NE(bodyOf(posts[2]).at("idempotencyKey"), key);
    EXPECT_EQ(bodyOf(posts[2]).at("points"), -60);
    // The form starts again, and the history is read afresh.
    EXPECT_FALSE(form->picked());
    EXPECT_FALSE(form->amount()->deduct());
    EXPECT_TRUE(form->reason()->text().isEmpty());
    // One read came from opening the page and one from the successful grant. The two failed tries
    // must not add any.
    EXPECT_EQ(sent("GET", kGrants).size(), 2);
    type(form->reason(), QStringLiteral("x"));
    EXPECT_FALSE(form->flash());
}

// A bulk grant touches many customers at once, so a submit that passes the checks only opens a
// sheet with the count, points and reason; the request goes out from the sheet's own button.
TEST_F(AdminLoyaltyPagesTest, BulkGrantAsksWhoFirstAndConfirmsBeforeSending)
{
    m_server.on("GET", "/v2/admin/loyalty/merchants", ScriptedResponse::json(200, R"({"items": [
        {"dealerId": "d1", "name": "Ram Gas", "customerCount": 12},
        {"dealerId": "d2", "name": "Sita LPG", "customerCount": 4}], "allCustomers": 240})"));
    // 9 applied and 3 skipped make up the 12 customers of the first merchant. Only the skipped
    // number appears in the message afterwards.
    m_server.on("POST", kBulk, ScriptedResponse::json(200, R"({"applied": 9, "skipped": 3})"));
    auto *page = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(page);
    // The single form keeps what was typed across the tabs.
    type(page->singleForm()->amount()->amount(), QStringLiteral("7"));
    click(page->bulkTabButton());
    BulkGrantForm *form = page->bulkForm();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(page->singleForm()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return form->merchantRows().size() == 2; }));
    settle();
    EXPECT_EQ(form->summary()->text(), u"Select a merchant");
    // An absent label reads as an empty string, so it fails the comparison instead of being read
    // without a value.
    EXPECT_EQ(form->submitButton()->args().labelKey.read(form).value_or(""), u"Grant to 0 customers");
    // Amount and reason are filled in first, so the missing recipients are the only thing left for
    // the submit to refuse.
    type(form->amount()->amount(), QStringLiteral("10"));
    type(form->reason(), QStringLiteral("Dashain"));
    click(form->submitButton());
    EXPECT_EQ(shown(form->error()), u"Choose who this applies to");
    // A refused submit must stop before the confirmation, not open it over the error.
    EXPECT_FALSE(openSheet<VornaSheetBody>());

    click(form->merchantRows()[0]);
    EXPECT_TRUE(form->merchantRows()[0]->isChosen());
    EXPECT_EQ(form->summary()->text(), u"12 customers of Ram Gas");
    EXPECT_TRUE(form->error()->isHidden());
    click(form->submitButton());
    VornaSheetBody *sheet = openSheet<VornaSheetBody>();
    ASSERT_TRUE(sheet);
    // Gathers the sheet's texts at any depth, so the checks below depend on the wording and not on
    // the layout.
    const QList<KitText *> texts = sheet->findChildren<KitText *>();
    QStringList lines;
    for (const KitText *text : texts)
        lines << text->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Change 12 customers’ points?")));
    EXPECT_TRUE(lines.contains(QStringLiteral("+10 points each. Reason: Dashain")));
    click(sheet->findChild<CusButton *>(QStringLiteral("bulkConfirm")));
    ASSERT_TRUE(waitUntil([&] { return form->flash().has_value(); }));
    EXPECT_EQ(*form->flash(), u"Points sent to every recipient · 3 skipped, not enough points");
    const QList<RecordedRequest> posts = sent("POST", kBulk);
    ASSERT_EQ(posts.size(), 1);
    ordered_json body = bodyOf(posts[0]);
    // The key differs from one grant to the next, so it is removed before the comparison. The
    // points are positive because deduct was not pressed on this form.
    body.erase("idempotencyKey");
    EXPECT_EQ(body.dump(), R"({"target":"merchant","dealerId":"d1","points":10,"note":"Dashain"})");
    EXPECT_EQ(form->summary()->text(), u"Select a merchant");

    // The third chip targets the whole platform; its 240 is the allCustomers value of the
    // merchants answer, not the 12 and 4 added up.
    click(form->targetChips()[2]);
    EXPECT_EQ(form->summary()->text(), u"240 customers, platform-wide");
    click(page->singleTab());
    EXPECT_EQ(page->singleForm()->amount()->amount()->text(), u"7");
}

// The handler answers by page number: two grants and more to come for page 1, one last grant
// otherwise. The rows leave out different fields, which shows what each text falls back to.
TEST_F(AdminLoyaltyPagesTest, HistoryShowsItsCardsAndPagesOnUntilTheWindowFills)
{
    m_server.onRequest("GET", kGrants, [](const RecordedRequest &request) {
        const int page = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
        ordered_json items = ordered_json::array();
        if (page == 1) {
            items.push_back({{"id", "g1"}, {"kind", "single"}, {"phone", "9800000001"},
                             {"orderNumber", "A-7"}, {"points", -20}, {"note", "Refund"},
                             {"grantedBy", "Asha"}});
            items.push_back({{"id", "g2"}, {"kind", "bulk"}, {"target", "users"}, {"points", 5},
                             {"recipientCount", 4}, {"skippedCount", 1}, {"grantedBy", "Asha"},
                             {"createdAt", "2026-01-05T04:15:00Z"}});
        } else {
            items.push_back({{"id", "g3"}, {"kind", "bulk"}, {"points", 1}});
        }
        // hasMore is true for page 1 alone, so loading stops at three rows even though they still
        // leave room in the window.
        return ScriptedResponse::json(200, QByteArray::fromStdString(
            ordered_json{{"items", items}, {"page", page}, {"hasMore", page == 1}}.dump()));
    });
    auto *page = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(page);
    // Two short cards do not fill the window: the next page follows without a scroll.
    ASSERT_TRUE(waitUntil([&] { return page->historyRows().rowCount() == 3; }));
    // The second request keeps the limit of 20 although page 1 brought only two rows: paging goes
    // by page number, not by rows received.
    EXPECT_EQ(queryOf(sent("GET", kGrants).at(1)), u"page=2&limit=20");
    const QWidget *context = page;
    const AdminLoyaltyGrantRow &single = page->historyRows().at(0);
    // No customer name was sent, so the phone stands in as the heading and appears again in the
    // detail beside the order number.
    EXPECT_EQ(grantHeading(single, context), u"9800000001");
    EXPECT_EQ(grantDetail(single, context), u"9800000001 · #A-7");
    EXPECT_EQ(grantAmount(single, context), u"-20 points");
    const AdminLoyaltyGrantRow &picked = page->historyRows().at(1);
    EXPECT_EQ(grantHeading(picked, context), u"Picked customers");
    EXPECT_EQ(grantDetail(picked, context), u"4 customers · 1 skipped, not enough points");
    // This row has a bulk kind but no target, and that reads as a grant to everyone.
    EXPECT_EQ(grantHeading(page->historyRows().at(2), context), u"All customers");
}

// The three cards show the same texts apart from the granter, so any height beyond the first
// card's comes from that name.
TEST_F(AdminLoyaltyPagesTest, AGranterTooLongBesideTheTimeTakesMoreLinesNotAnEllipsis)
{
    ordered_json items = ordered_json::array();
    // The second name has spaces to wrap at, while the third is a single long word, so the two
    // take different paths in the layout.
    for (const char *by : {"Asha",
                           "Asha Kumari Shrestha, the platform's administrator for the valley",
                           "administrator.of.the.platform@vorna.example.com.np"}) {
        items.push_back({{"id", by}, {"kind", "single"}, {"phone", "9800000001"}, {"points", 5},
                         {"grantedBy", by}, {"createdAt", "2026-01-05T04:15:00Z"}});
    }
    m_server.on("GET", kGrants,
                ScriptedResponse::json(200, QByteArray::fromStdString(
                                                ordered_json{{"items", items}}.dump())));
    auto *page = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->historyRows().rowCount() == 3; }));
    // Asks the delegate directly with an empty style option, so the height does not depend on
    // anything having been painted.
    const auto height = [page](int row) {
        const QModelIndex index = page->historyRows().index(row);
        return page->history()->itemDelegate()->sizeHint({}, index).height();
    };
    // Wrapped beside the time, or with the time under a word too wide to stand beside it.
    EXPECT_GT(height(1), height(0));
    EXPECT_GT(height(2), height(0));
}

TEST_F(AdminLoyaltyPagesTest, AFailedHistoryOffersRetryOnlyWhileEmpty)
{
    // Replaces the fixture's default empty history: the first read fails, and the one started by
    // the retry button succeeds without rows.
    m_server.onSequence("GET", kGrants,
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"items": []})")});
    auto *page = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->historyRetry()->isVisible(); }));
    EXPECT_FALSE(page->historyMessage()->text().isEmpty());
    click(page->historyRetry());
    // The same label serves for the failure and for the empty list, so the wait is for the exact
    // text and not just for some text.
    ASSERT_TRUE(waitUntil([&] { return page->historyMessage()->text() == u"No manual grants yet"; }));
    EXPECT_FALSE(page->historyRetry()->isVisible());
}

// Opened from the loyalty page, the customers list is a picker: a tap returns to the form with
// that customer, where the list opened from the hub ignores it.
TEST_F(AdminLoyaltyPagesTest, CustomersPickerSearchesOnceShowsTheLatestAndPicksIntoTheForm)
{
    m_server.onRequest("GET", kCustomers, [](const RecordedRequest &request) {
        const QString search = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("search");
        // The search text becomes the row prefix, so the first row's id tells whether the list
        // shows the full load ("all0") or the latest search ("ram0"). The totals differ as well,
        // 900 against 240.
        ScriptedResponse answer = ScriptedResponse::json(
            200, customersAnswer(search.isEmpty() ? QStringLiteral("all") : search, 20,
                                 search.isEmpty() ? 900 : 240, true));
        return answer;
    });
    auto *loyalty = open<AdminLoyaltyPage>(kAdminLoyaltyRoute.path());
    ASSERT_TRUE(loyalty);
    click(loyalty->customersButton());
    auto *page = current<AdminLoyaltyCustomersPage>();
    ASSERT_TRUE(page);
    // At least 20, not exactly 20: the answers say there is more, so a further page may already
    // have followed.
    ASSERT_TRUE(waitUntil([&] { return page->rows().rowCount() >= 20 &&
                                       page->rows().at(0).userId == u"all0"; }));
    // Drops the opening load from the record, so that the first customers request found below is
    // the search.
    m_server.clearRequests();
    QLineEdit *editor = page->search()->editor();
    QTest::keyClicks(editor, QStringLiteral("ra"));
    m_clock.advance(std::chrono::milliseconds(100));
    QTest::keyClicks(editor, QStringLiteral("m"));
    // The "m" restarted the pause, so 399 ms after the first letters there is still no request.
    // The single millisecond further down completes the 300.
    m_clock.advance(std::chrono::milliseconds(299));
    settle();
    EXPECT_TRUE(sent("GET", kCustomers).isEmpty());
    m_clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return page->rows().rowCount() > 0 &&
                                       page->rows().at(0).userId == u"ram0"; }));
    settle();
    EXPECT_EQ(queryOf(sent("GET", kCustomers).at(0)), u"search=ram&page=1&limit=20");
    EXPECT_EQ(page->count()->text(), u"Showing 20 of 240");

    // Row 3 of the "ram" answer is "ram3". The wait then expects the very same loyalty page back
    // on top, not a new one, since its form must receive the pick.
    Q_EMIT page->list()->rowActivated(3);
    ASSERT_TRUE(waitUntil([&] { return current<AdminLoyaltyPage>() == loyalty; }));
    settle();
    ASSERT_TRUE(loyalty->singleForm()->picked());
    EXPECT_EQ(loyalty->singleForm()->picked()->userId, u"ram3");
}

}  // namespace
}  // namespace vorna::test
