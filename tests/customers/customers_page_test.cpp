// The dealer's customers page through the real route table, page, holders and repositories
// against the fake server: both tabs, the sheets and the reseller list's paging.
#include "features/credit/api/reseller_accounts_tab.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/credit/presentation/dealer/open_credit_account_sheet.h"
#include "features/customers/customers_routes.h"
#include "features/customers/presentation/all_customers_tab.h"
#include "features/customers/presentation/customer_list_cubit.h"
#include "features/customers/presentation/customers_page.h"
#include "features/customers/presentation/widgets/create_customer_sheet.h"
#include "features/customers/presentation/widgets/custom_pricing_card.h"
#include "features/customers/presentation/widgets/custom_pricing_sheet.h"
#include "features/customers/presentation/widgets/customer_picker_sheet.h"
#include "features/customers/presentation/widgets/customer_row.h"
#include "features/customers/presentation/widgets/customers_tab_button.h"

#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_root_stand_in.h"

#include "app_fixture.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace vorna::test {
namespace {

// Opens the customers page through its registered route and works it as a dealer would, down to
// the HTTP requests it causes. Each case scripts both tabs' endpoints before opening the page,
// because both tabs read as soon as it is built. The fixture owns the role and the widget tree,
// whose lifetimes overlap in a fixed order. Widgets are driven by simulated input or by calling
// their callbacks, and the results are checked in the recorded requests and the holders' state.
// Several cases delay chosen answers to fix the order in which they arrive.
const char *const kPageTestCustomersPath = "/v2/dealers/d1/customers";
const char *const kPageTestAccountsPath = "/v2/dealers/d1/credit-accounts";

// The signed-in dealer, as the identity holder offers it.
class DealerRole final : public ActiveRole
{
public:
    explicit DealerRole(UserType type)
        : m_type(type)
    {}
    UserType userType() const override { return m_type; }
    UserType displayUserType() const override { return m_type; }
    QString phoneNumber() const override { return {}; }
    // The dealer id that appears as "d1" in the scripted endpoint paths.
    QString isLinkedTo() const override { return QStringLiteral("d1"); }
    // The role stays fixed once constructed, so switching does nothing. A case that needs another
    // role passes it to openPage().
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}

private:
    UserType m_type;
};

// Builds one page of accounts numbered from `from` to from + count - 1, so accountsPage(18, 5, 2,
// false) holds a18 to a22. The page number and the hasMore flag are written as given and not
// checked against the items, which lets a case script overlapping or short pages.
QByteArray accountsPage(int from, int count, int page, bool more)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // Each braced list of string-keyed pairs becomes a JSON object. Adding 10 to the index gives
    // two final digits up to index 89, hence ten-digit phones; index 100 would give eleven.
    for (int index = from; index < from + count; ++index)
        items.push_back({{"id", "a" + std::to_string(index)},
                         {"name", "Account " + std::to_string(index)},
                         {"contactPhone", "98000000" + std::to_string(10 + index)}});
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"items", items}, {"page", page}, {"hasMore", more}}.dump());
}

class CustomersPageTest : public AppFixture
{
protected:
    CustomersPageTest()
    {
        // The sign-in happens before any page is opened, because opening one sends requests
        // straight away.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    ~CustomersPageTest() override
    {
        // The tree goes while the role and the base fixture's server still exist, and settling
        // follows before either is destroyed.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Builds the role, the window and the routes, then opens the page with the given extra. A
    // second call in one case must be preceded by resetting m_root: the role is replaced first,
    // and the old tree would be left with a pointer to a destroyed one.
    CustomersPage *openPage(std::any extra = {}, UserType type = UserType::business)
    {
        m_role = std::make_unique<DealerRole>(type);
        m_root = std::make_unique<AppRootStandIn>();
        // The scope gets a plain pointer to the role and does not own it. It has to be filled
        // before open(), which builds the page.
        ProviderScope::of(&m_root->window).provide(static_cast<ActiveRole *>(m_role.get()));
        addCustomersRoutes(m_root->routes);
        m_root->open(kCustomersRoute.path(), std::move(extra));
        // Looked up without waiting, so the page has to exist when open() returns. findChild gives
        // null if it does not.
        return m_root->window.findChild<CustomersPage *>();
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // 600 waits of 5 ms allow about three seconds, well above the longest scripted delay of
        // 700 ms.
        for (int turn = 0; turn < 600 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests())
            if (request.method == method && request.path == path)
                found.push_back(request);
        return found;
    }
    // Waits for a sheet of the given type to appear in the window. The result of waitFor is not
    // used: on a timeout the pointer is still null, and callers assert on that.
    template <typename Sheet> Sheet *openSheet() const
    {
        Sheet *sheet = nullptr;
        waitFor([&] { return (sheet = m_root->window.findChild<Sheet *>()) != nullptr; });
        return sheet;
    }
    static bool loaded(const AllCustomersTab *tab)
    {
        return tab->cubit().state().is<CustomerListLoaded>();
    }

    // Declared before m_root and therefore destroyed after it, since members are destroyed in
    // reverse order and the tree refers to the role.
    std::unique_ptr<DealerRole> m_role;
    std::unique_ptr<AppRootStandIn> m_root;
};

TEST_F(CustomersPageTest, BothTabsLoadAtOnceAndTheActionFollowsTheTabShown)
{
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    // A string extra is the reseller list's starting filter, and the page opens on that tab.
    CustomersPage *page = openPage(QStringLiteral("lent"));
    ASSERT_NE(page, nullptr);
    // Both tabs must finish although only one is visible, so neither may put off its read until it
    // is shown.
    ASSERT_TRUE(waitFor([&] {
        return loaded(page->allCustomersTab()) &&
               page->resellerTab()->cubit().state().status == PagedListStatus::loaded;
    }));
    EXPECT_EQ(requestsTo("GET", kPageTestAccountsPath).last().rawQuery,
              "aging=lent&page=1&limit=20");
    EXPECT_TRUE(page->resellerTabButton()->isSelected());
    EXPECT_FALSE(page->openAccountAction()->isHidden());
    EXPECT_TRUE(page->createCustomerAction()->isHidden());

    // Counts requests to every path, so a reload of either tab would break the comparison below.
    const int reads = int(m_server.requests().size());
    QTest::mouseClick(page->allCustomersTabButton(), Qt::LeftButton);
    EXPECT_TRUE(page->showsAllCustomers());
    EXPECT_TRUE(page->openAccountAction()->isHidden());
    EXPECT_FALSE(page->createCustomerAction()->isHidden());
    QTest::mouseClick(page->resellerTabButton(), Qt::LeftButton);
    // Gives an unwanted reload time to reach the server; compared at once, the counts could match
    // by being too early.
    QTest::qWait(50);
    EXPECT_EQ(int(m_server.requests().size()), reads) << "switching reloads neither tab";

    // The empty reseller list offers to open an account.
    ASSERT_NE(page->resellerTab()->emptyView(), nullptr);
    EXPECT_TRUE(page->allCustomersTab()->pricingCard() != nullptr) << "the dealer's card";
    EXPECT_NE(page->allCustomersTab()->emptyView(), nullptr);
}

TEST_F(CustomersPageTest, TheTabsAndActionsStandOnTheTreeAndTheKeyboardSwitchesTabs)
{
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    CustomersPage *page = openPage();
    ASSERT_NE(page, nullptr);
    // The expected role and spoken name of each control. The names are what a screen reader
    // announces, so a changed label has to be changed here too.
    const struct
    {
        QWidget *widget;
        QAccessible::Role role;
        const char16_t *name;
    } nodes[] = {
        {page->resellerTabButton(), QAccessible::PageTab, u"Reseller accounts"},
        {page->allCustomersTabButton(), QAccessible::PageTab, u"All customers"},
        {page->openAccountAction(), QAccessible::Button, u"Open a credit account"},
        {page->createCustomerAction(), QAccessible::Button, u"Create customer account"},
    };
    for (const auto &node : nodes) {
        // Gives null for a widget without an accessible interface, so the ASSERT has to come
        // before the role and name are read.
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(node.widget);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->role(), node.role);
        EXPECT_EQ(tree->text(QAccessible::Name), QString::fromUtf16(node.name));
    }
    // With no extra given, the page starts on the reseller tab.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(page->resellerTabButton())->state().checked);

    // Focus is set as the Tab key would set it, then Space is pressed, so the switch happens
    // without the mouse.
    page->allCustomersTabButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->allCustomersTabButton(), Qt::Key_Space);
    EXPECT_TRUE(page->showsAllCustomers());
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(page->allCustomersTabButton())->state().checked);
}

TEST_F(CustomersPageTest, WithoutAStringExtraTheResellerListShowsAll)
{
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    // The agent's home and the notification opener push the route without an extra.
    for (std::any extra : {std::any(), std::any(7)}) {
        // Requests and the memory cache are cleared for each pass, so the count of one below
        // belongs to the page just opened.
        m_server.clearRequests();
        ApiServiceV2::clearMemoryCache();
        CustomersPage *page = openPage(extra);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(
            waitFor([&] { return m_server.requestCount("GET", kPageTestAccountsPath) == 1; }));
        EXPECT_EQ(requestsTo("GET", kPageTestAccountsPath).last().rawQuery, "page=1&limit=20");
        EXPECT_TRUE(page->resellerTab()->chips()[0]->value()) << "All";
        // The old tree must be gone before the next pass, as openPage() destroys the role it
        // points to.
        m_root.reset();
        AppRootStandIn::settle();
    }
}

TEST_F(CustomersPageTest, SearchMarkAsResellerOnceAndThePillAfterTheReload)
{
    // Three reads are expected, in order: the opening load, the search, and the reload after the
    // account is opened. Only the third marks the customer as a reseller, so the pill can appear
    // only if that reload takes place.
    m_server.onSequence(
        "GET", kPageTestCustomersPath,
        {ScriptedResponse::json(200, R"({"items": [{"id": "c1", "phone": "9812345678"}]})"),
         ScriptedResponse::json(200, R"({"items": [{"id": "c1", "phone": "9812345678"}]})"),
         ScriptedResponse::json(
             200, R"({"items": [{"id": "c1", "phone": "9812345678", "isReseller": true}]})")});
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    ScriptedResponse opened = ScriptedResponse::json(200, R"({"id": "a1"})");
    // Holds the answer back long enough for the three presses to fall within one request.
    opened.delay = std::chrono::milliseconds(150);
    m_server.on("POST", kPageTestAccountsPath, opened);
    CustomersPage *page = openPage({}, UserType::member);
    page->showAllCustomers(true);
    AllCustomersTab *tab = page->allCustomersTab();
    ASSERT_TRUE(waitFor([&] { return loaded(tab); }));
    EXPECT_EQ(tab->pricingCard(), nullptr) << "staff see no own prices";

    QTest::keyClicks(tab->search()->editor(), QStringLiteral("  sita "));
    // Moves the fixture's clock forward so that the typed search goes out without that much real
    // waiting.
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitFor([&] {
        // The query alone would be true as soon as the request arrives, while the rows may still
        // be those of the earlier load.
        return requestsTo("GET", kPageTestCustomersPath).last().rawQuery == "q=sita" && loaded(tab);
    }));
    ASSERT_EQ(tab->rows().size(), 1u);
    EXPECT_EQ(tab->rows()[0]->resellerPill(), nullptr);
    CusButton *mark = tab->rows()[0]->resellerButton();
    ASSERT_NE(mark, nullptr);
    // The callback is called directly, so a disabled button would not be what stops the repeated
    // press; the code behind it has to.
    mark->args().onPressed();
    mark->args().onPressed();
    // The button is fetched from the row again, so the third press goes through whatever the row
    // shows by then.
    tab->rows()[0]->resellerButton()->args().onPressed();
    ASSERT_TRUE(waitFor([&] {
        // There is no snack bar until the write finishes, hence the null test before its message
        // is read.
        return currentSnackBar(tab) && currentSnackBar(tab)->message() == u"Account opened";
    }));
    const QList<RecordedRequest> posts = requestsTo("POST", kPageTestAccountsPath);
    // Three presses and one request. The ASSERT protects the posts[0] access below.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].body, R"({"phone":"9812345678","limitAmount":null,"rate":null})");
    EXPECT_EQ(requestsTo("GET", kPageTestCustomersPath).last().rawQuery, "q=sita")
        << "the same search";
    ASSERT_EQ(tab->rows().size(), 1u);
    EXPECT_NE(tab->rows()[0]->resellerPill(), nullptr);
}

TEST_F(CustomersPageTest, TheCreateSheetTakesANepalMobileNumberOnly)
{
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("POST", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"id": "c9"})"));
    CustomersPage *page = openPage();
    page->showAllCustomers(true);
    ASSERT_TRUE(waitFor([&] { return loaded(page->allCustomersTab()); }));
    QTest::mouseClick(page->createCustomerAction(), Qt::LeftButton);
    auto *sheet = openSheet<CreateCustomerSheet>();
    ASSERT_NE(sheet, nullptr);
    // Ten digits, yet refused: the length is right but the number starts with 96. The sheet stays
    // open so that it can be corrected.
    sheet->phoneField()->setText(QStringLiteral("9612345678"));
    sheet->createButton()->args().onPressed();
    ASSERT_NE(currentToast(), nullptr);
    EXPECT_EQ(currentToast()->message(), u"Please enter 10 digit number");
    EXPECT_FALSE(VornaSheet::enclosing(sheet)->isClosed());

    // The country code, spaces and hyphens are stripped, leaving 9812345678. The blank name set
    // below it is sent as an empty string.
    sheet->phoneField()->setText(QStringLiteral("+977 981-234-5678"));
    sheet->nameField()->setText(QStringLiteral("   "));
    sheet->createButton()->args().onPressed();
    ASSERT_TRUE(
        waitFor([&] { return m_server.requestCount("POST", kPageTestCustomersPath) == 1; }));
    EXPECT_EQ(requestsTo("POST", kPageTestCustomersPath)[0].body,
              R"({"phone":"9812345678","name":"","address":""})");
}

TEST_F(CustomersPageTest, PricesMustBeWholeRupeesAndABlankOneIsTheUsualPrice)
{
    // One customer has own prices and the other has none, so the card must list the first and the
    // picker the second.
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": [
                    {"id": "c1", "phone": "9812345678", "name": "Sita",
                     "customPricing": {"gasPrice": 1850, "deliveryFee": 150}},
                    {"id": "c2", "phone": "9800000000", "name": "Hari"}]})"));
    m_server.on("GET", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("PATCH", "/v2/dealers/d1/customers/c1",
                ScriptedResponse::json(200, R"({"id": "c1"})"));
    CustomersPage *page = openPage();
    page->showAllCustomers(true);
    AllCustomersTab *tab = page->allCustomersTab();
    ASSERT_TRUE(waitFor([&] { return loaded(tab); }));
    ASSERT_NE(tab->pricingCard(), nullptr);
    ASSERT_EQ(tab->pricingCard()->lines().size(), 1u) << "only the customer with own prices";

    tab->pricingCard()->lines()[0]->args().onTap();
    auto *sheet = openSheet<CustomPricingSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->gasField()->text(), u"1850");
    // A fraction, a sign and a grouping comma are each refused, and none is turned into a nearby
    // number: "1,000" must not become 1 or 1000. The field is marked and the sheet stays open for
    // the next attempt.
    for (const char *typed : {"12.5", "-5", "1,000"}) {
        sheet->gasField()->setText(QString::fromLatin1(typed));
        sheet->saveButton()->args().onPressed();
        EXPECT_FALSE(VornaSheet::enclosing(sheet)->isClosed()) << typed;
        EXPECT_TRUE(sheet->gasField()->markedInvalid()) << typed;
    }
    // Lets a request sent by mistake arrive before zero is asserted.
    QTest::qWait(50);
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/dealers/d1/customers/c1"), 0);
    // An emptied field means a return to the usual price, so gasPrice goes out as null. The
    // untouched delivery fee is sent again as 150.
    sheet->gasField()->setText(QString());
    sheet->saveButton()->args().onPressed();
    ASSERT_TRUE(waitFor(
        [&] { return m_server.requestCount("PATCH", "/v2/dealers/d1/customers/c1") == 1; }));
    EXPECT_EQ(requestsTo("PATCH", "/v2/dealers/d1/customers/c1")[0].body,
              R"({"gasPrice":null,"deliveryFee":150})");

    // "+ Add" offers the customers without own prices, searched here.
    ASSERT_TRUE(waitFor([&] { return loaded(tab) && tab->pricingCard(); }));
    // The condition above may already hold from before the save's reload, so this pause lets the
    // page come to rest before the next sheet is opened.
    QTest::qWait(300);
    tab->pricingCard()->addButton()->tap();
    auto *picker = openSheet<CustomerPickerSheet>();
    ASSERT_NE(picker, nullptr);
    // Hari alone, because Sita already has own prices.
    ASSERT_EQ(picker->lines().size(), 1u);
    // The query is trimmed and compared without regard to case, and part of a name is enough: "
    // HAR " finds "Hari".
    EXPECT_TRUE(CustomerPickerSheet::matches(
        {.phone = QStringLiteral("98"), .name = QStringLiteral("Hari")}, QStringLiteral(" HAR ")));
    EXPECT_FALSE(CustomerPickerSheet::matches(
        {.phone = QStringLiteral("98"), .name = QStringLiteral("Hari")}, QStringLiteral("sita")));
}

TEST_F(CustomersPageTest, TheOpenAccountSheetRefusesWhatIsNotWholeRupees)
{
    // The account appears only in the second answer, so the list can show it only after reading
    // again.
    m_server.onSequence("GET", kPageTestAccountsPath,
                        {ScriptedResponse::json(200, R"({"items": []})"),
                         ScriptedResponse::json(200, accountsPage(0, 1, 1, false))});
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("POST", kPageTestAccountsPath, ScriptedResponse::json(200, R"({"id": "a0"})"));
    CustomersPage *page = openPage();
    ASSERT_TRUE(waitFor([&] { return page->resellerTab()->emptyView() != nullptr; }));
    QTest::mouseClick(page->openAccountAction(), Qt::LeftButton);
    auto *sheet = openSheet<OpenCreditAccountSheet>();
    ASSERT_NE(sheet, nullptr);
    sheet->phoneField()->setText(QStringLiteral("9812345678"));
    // The grouping comma is refused here as it is for prices, and nothing is posted.
    sheet->limitField()->setText(QStringLiteral("1,000"));
    sheet->openButton()->args().onPressed();
    EXPECT_TRUE(sheet->limitField()->markedInvalid());
    EXPECT_FALSE(VornaSheet::enclosing(sheet)->isClosed());
    QTest::qWait(50);
    EXPECT_EQ(m_server.requestCount("POST", kPageTestAccountsPath), 0);

    // Zero is a valid limit and is sent as the number 0, distinct from the null sent when no limit
    // is given.
    sheet->limitField()->setText(QStringLiteral("0"));
    // The spaces are trimmed and the rest is sent as a number, not as text.
    sheet->rateField()->setText(QStringLiteral(" 1850 "));
    sheet->openButton()->args().onPressed();
    // One item can come only from the second scripted answer, so this also proves the reload after
    // the post.
    ASSERT_TRUE(waitFor([&] { return page->resellerTab()->cubit().state().items.size() == 1; }));
    const QList<RecordedRequest> posts = requestsTo("POST", kPageTestAccountsPath);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].body, R"({"phone":"9812345678","name":"","limitAmount":0,"rate":1850})");
}

TEST_F(CustomersPageTest, TheResellerListPagesAndKeepsItsFilter)
{
    // 45 accounts, 20 a page; the first page comes late, while a search is typed.
    m_server.onRequest("GET", kPageTestAccountsPath, [](const RecordedRequest &request) {
        const QByteArray query = request.rawQuery;
        if (query.contains("page=3"))
            return ScriptedResponse::json(200, accountsPage(40, 5, 3, false));
        if (query.contains("page=2"))
            return ScriptedResponse::json(200, accountsPage(20, 20, 2, true));
        ScriptedResponse first = ScriptedResponse::json(200, accountsPage(0, 20, 1, true));
        // Only the first page without a search is slow, so the typed search overtakes it. The
        // later pages carry the search too and are answered at once.
        if (!query.contains("q="))
            first.delay = std::chrono::milliseconds(700);
        return first;
    });
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    CustomersPage *page = openPage(QStringLiteral("lent"));
    ResellerAccountsTab *tab = page->resellerTab();
    QTest::keyClicks(tab->search()->editor(), QStringLiteral("Acc"));
    // The search goes out while the first read is still waiting. It must already carry aging=lent,
    // so the filter cannot depend on a page having loaded.
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitFor([&] {
        return tab->cubit().state().status == PagedListStatus::loaded &&
               requestsTo("GET", kPageTestAccountsPath).last().rawQuery.contains("q=Acc");
    }));
    EXPECT_EQ(requestsTo("GET", kPageTestAccountsPath).last().rawQuery,
              "q=Acc&aging=lent&page=1&limit=20");
    EXPECT_TRUE(tab->chips()[4]->value()) << "the chips stay on Cylinders out";

    PagedListView *list = tab->list();
    // Each loaded page raises the scroll bar's maximum, so the bar is pushed to the new end every
    // turn. The 40 turns of 20 ms bound the loop at about 800 ms if a page never comes.
    for (int turn = 0; turn < 40 && tab->cubit().state().items.size() < 45; ++turn) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    ASSERT_EQ(tab->cubit().state().items.size(), 45u);
    int pageTwo = 0;
    int pageThree = 0;
    // The bool from contains() adds 0 or 1. Staying at the bottom over several turns must not ask
    // for the same page twice, hence exactly one request for each.
    for (const RecordedRequest &request : requestsTo("GET", kPageTestAccountsPath)) {
        pageTwo += request.rawQuery.contains("page=2");
        pageThree += request.rawQuery.contains("page=3");
    }
    EXPECT_EQ(pageTwo, 1);
    EXPECT_EQ(pageThree, 1);
}

TEST_F(CustomersPageTest, APageThatAnswersAfterAChipTapNeverReachesTheNewList)
{
    m_server.onRequest("GET", kPageTestAccountsPath, [](const RecordedRequest &request) {
        // Page 2 of the unfiltered list is late, while the filtered answer is immediate. The
        // filtered accounts are numbered from 100, so a mixture of the two lists would be visible.
        if (request.rawQuery.contains("page=2")) {
            ScriptedResponse late = ScriptedResponse::json(200, accountsPage(20, 20, 2, false));
            late.delay = std::chrono::milliseconds(300);
            return late;
        }
        if (request.rawQuery.contains("aging=a30"))
            return ScriptedResponse::json(200, accountsPage(100, 3, 1, false));
        return ScriptedResponse::json(200, accountsPage(0, 20, 1, true));
    });
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    CustomersPage *page = openPage();
    ResellerAccountsTab *tab = page->resellerTab();
    ASSERT_TRUE(waitFor([&] { return tab->cubit().state().status == PagedListStatus::loaded; }));
    tab->cubit().loadMore();
    // The page 2 request must have reached the server before the chip is tapped; otherwise there
    // would be no late answer to discard.
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("GET", kPageTestAccountsPath) >= 2; }));
    QTest::mouseClick(tab->chips()[1], Qt::LeftButton);
    // Longer than the 300 ms delay, so the late page has come in by now. Had it been appended, the
    // list would hold 23 items and not 3.
    QTest::qWait(500);
    ASSERT_EQ(tab->cubit().state().items.size(), 3u);
    EXPECT_EQ(tab->cubit().state().items[0].id, u"a100");
    EXPECT_TRUE(tab->chips()[1]->value());
}

TEST_F(CustomersPageTest, AFirstPageTooShortToScrollAsksForTheNextAtOnce)
{
    // Three rows with hasMore set do not fill the view, so no scroll could ever ask for the rest.
    // The view has to ask by itself.
    m_server.onRequest("GET", kPageTestAccountsPath, [](const RecordedRequest &request) {
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(200, accountsPage(3, 2, 2, false));
        return ScriptedResponse::json(200, accountsPage(0, 3, 1, true));
    });
    m_server.on("GET", kPageTestCustomersPath, ScriptedResponse::json(200, R"({"items": []})"));
    CustomersPage *page = openPage();
    ResellerAccountsTab *tab = page->resellerTab();
    // Three items from the first page and two from the second, reached without any scrolling.
    ASSERT_TRUE(waitFor([&] { return tab->cubit().state().items.size() == 5; }));
    // Page 2 says there is no more, so the still short list must not send a third request.
    QTest::qWait(100);
    EXPECT_EQ(m_server.requestCount("GET", kPageTestAccountsPath), 2) << "no scroll, no more";
}

TEST_F(CustomersPageTest, AFurtherPageRepeatingAnAccountShowsItOnce)
{
    // Page 1 holds a0 to a19 and page 2 holds a18 to a22, as happens when the data shifts between
    // two reads.
    m_server.onRequest("GET", kPageTestAccountsPath, [](const RecordedRequest &request) {
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(200, accountsPage(18, 5, 2, false));
        return ScriptedResponse::json(200, accountsPage(0, 20, 1, true));
    });
    DealerCreditListCubit list(QStringLiteral("d1"));
    list.loadFor(QStringLiteral("all"), QString());
    ASSERT_TRUE(waitFor([&] { return list.state().status == PagedListStatus::loaded; }));
    list.loadMore();
    ASSERT_TRUE(waitFor([&] { return list.state().items.size() > 20; }));
    // 20 plus 5, less the two repeats, gives 23.
    EXPECT_EQ(list.state().items.size(), 23u) << "a18 and a19 once";
}

}  // namespace
}  // namespace vorna::test
