// The merchants' list and a merchant's page through the real route table, holders and
// repository over the fake platform: what the administrator sees, what is sent and what is
// not; and the console's links that open the list.
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/presentation/views/admin_dashboard_page.h"
#include "features/admin_console/presentation/views/admin_page.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"
#include "features/admin_dealers/admin_dealers_routes.h"
#include "features/admin_loyalty/admin_loyalty_routes.h"
#include "features/admin_loyalty/api/admin_loyalty_routes.h"
#include "features/admin_monitor/admin_monitor_routes.h"
#include "features/admin_monitor/api/admin_monitor_routes.h"
#include "features/admin_dealers/api/admin_dealers_routes.h"
#include "features/admin_dealers/presentation/detail/admin_dealer_detail_page.h"
#include "features/admin_dealers/presentation/detail/admin_dealer_dialogs.h"
#include "features/admin_dealers/presentation/detail/admin_dealer_parts.h"
#include "features/admin_dealers/presentation/list/admin_dealer_row_delegate.h"
#include "features/admin_dealers/presentation/list/admin_dealers_list_page.h"
#include "features/business/api/offering_edit_sheet.h"

#include "core/frame/setup_step_row.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// The list and the create call use this path as it is, and a merchant's own calls append "/" and
// the id. The calls under /v2/dealers are spelled out where they are used.
const QByteArray kDealersPath = "/v2/admin/dealers";

// A role that is fixed to administrator. Both setters do nothing, so no step of a test can switch
// the pages to another kind of user.
class AdminRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

ordered_json rowJson(const char *id, const char *code)
{
    // The std::string is needed for the "+", as two char pointers cannot be added. The code "KG"
    // gives the name "Shop KG". No owner, area or readiness is set, so the row reader falls back
    // to its defaults for those.
    return {{"_id", id}, {"code", code}, {"displayName", std::string("Shop ") + code}};
}

// An empty vector is written as "items": [], which is how the tests script a list without
// merchants.
QByteArray pageJson(std::vector<ordered_json> rows, int page, bool more)
{
    return QByteArray::fromStdString(
        ordered_json{{"items", std::move(rows)}, {"page", page}, {"hasMore", more}}.dump());
}

class AdminDealersPagesTest : public AppFixture
{
protected:
    AdminDealersPagesTest()
    {
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminDealersListRoute(m_root->routes);
        // A plain line edit takes the place of the delivery area's editor. It counts how often it
        // is made and holds text a test can change, so a rebuilt section shows up both as a higher
        // count and as lost text.
        addAdminDealerDetailRoute(m_root->routes, [this](const AdminDealerModel &dealer, AdminDealerDetailCubit &) {
            ++m_sectionsMade;
            auto *section = new QLineEdit;
            section->setText(QStringLiteral("area of ") + dealer.id);
            return section;
        });
        // Provided on the window itself, so that pages opened inside it find the role by looking
        // upwards.
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
    }
    // The window goes first and what it left pending is settled here, while the base fixture's
    // server and clock still exist. Base members are destroyed only after this body has run.
    ~AdminDealersPagesTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Gives null when a page of another type is still on top after the wait, so callers assert the
    // result before using it. The extra is what the route receives beside its path, such as the
    // merchant's id.
    template <typename Page> Page *open(const QString &location, std::any extra = {})
    {
        m_root->open(location, std::move(extra));
        waitUntil([this] { return qobject_cast<Page *>(m_root->navigator->currentPage()); });
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    AdminDealersListPage *openList()
    {
        auto *list = open<AdminDealersListPage>(kAdminDealersListRoute.path());
        // Waits for the first page to load, so a test that changes the scripted answer afterwards
        // cannot affect the opening read.
        if (list)
            waitUntil([list] { return list->cubit().state().status == PagedListStatus::loaded; });
        settle();
        return list;
    }
    AdminDealerDetailPage *openDealer(const QByteArray &record, const QByteArray &id = "d1")
    {
        // The answer must be in place before the page opens, because opening the page reads the
        // record. The id comes from the argument, so the record's text may leave "_id" out.
        m_server.on("GET", kDealersPath + "/" + id, ScriptedResponse::json(200, record));
        auto *page = open<AdminDealerDetailPage>(kAdminDealerDetailRoute.path(), QString::fromLatin1(id));
        if (page)
            waitUntil([page] { return page->cubit().state().dealer.has_value(); });
        settle();
        return page;
    }
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    // One entry for each read of the list, in the order sent, with an empty string where no "q"
    // was given. The size therefore counts the reads as well. Full decoding turns "%20" back into
    // a space.
    QStringList searches() const
    {
        QStringList terms;
        for (const RecordedRequest &request : sent("GET", kDealersPath))
            terms << QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        return terms;
    }
    static void settle() { AppRootStandIn::settle(); }
    VornaSheet *sheet() const
    {
        // A closed sheet can still be a child of the window for a while, so only one that is not
        // closed counts.
        for (VornaSheet *open : m_root->window.findChildren<VornaSheet *>()) {
            if (!open->isClosed())
                return open;
        }
        return nullptr;
    }
    template <typename Body> Body *sheetBody() const
    {
        // Null while no sheet is open or while the open one holds a different body, so waiting for
        // it covers both.
        VornaSheet *open = sheet();
        return open ? open->findChild<Body *>() : nullptr;
    }
    // An empty string stands for no snack bar, which lets a wait compare the message without a
    // null check.
    QString snack(const QWidget *page) const
    {
        SnackPanel *panel = currentSnackBar(page);
        return panel ? panel->message() : QString();
    }
    static void typeInto(CusTextForm *field, const QString &text)
    {
        QLineEdit *editor = field->findChild<QLineEdit *>();
        // Selecting first makes the keys replace the old text. An empty text types nothing and
        // would leave the old value in place; use setText to clear a field.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    // Declared before m_root and so destroyed after it: the window's scope holds this object's
    // address.
    AdminRole m_role;
    int m_sectionsMade = 0;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(AdminDealersPagesTest, SearchWaitsForAPauseAndRetryPullAndReconnectKeepTheTypedTerm)
{
    m_server.on("GET", kDealersPath, ScriptedResponse::json(200, pageJson({rowJson("d1", "KG")}, 1, false)));
    AdminDealersListPage *list = openList();
    ASSERT_TRUE(list);
    // Opening the list reads it once, with no term.
    EXPECT_EQ(searches(), QStringList{QString()});

    // Three keys less than 300 ms apart send one search with all three.
    for (const QChar key : QStringLiteral("a b")) {
        QTest::keyClicks(list->search()->editor(), QString(key));
        m_clock.advance(200ms);
    }
    // The keys fall at 0, 200 and 400 ms and the clock now stands at 600, only 200 ms after the
    // last one. Each key restarts the wait, so the opening read is still the only one. The next
    // 100 ms complete the pause.
    EXPECT_EQ(searches().size(), 1);
    m_clock.advance(100ms);
    ASSERT_TRUE(waitUntil([this] { return searches().size() == 2; }));
    EXPECT_EQ(searches().last(), u"a b");
    ASSERT_TRUE(waitUntil([list] { return list->cubit().state().status == PagedListStatus::loaded; }));

    // A pull, a failed first page's Retry and a returning connection read for the field's text.
    runTask(list->stateView()->refreshIndicator()->refresh());
    EXPECT_EQ(searches().last(), u"a b");
    // The same route now fails, so the pull ends in the error card whose button is tried next.
    m_server.on("GET", kDealersPath, ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"));
    runTask(list->stateView()->refreshIndicator()->refresh());
    settle();
    ASSERT_TRUE(list->stateView()->error());
    // Changed before the click, so that Retry meets a good answer. It has no rows, which also
    // brings up the empty view checked below.
    m_server.on("GET", kDealersPath, ScriptedResponse::json(200, pageJson({}, 1, false)));
    QTest::mouseClick(list->stateView()->errorCard()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([list] { return list->cubit().state().status == PagedListStatus::loaded; }));
    settle();
    EXPECT_EQ(searches().last(), u"a b");
    EXPECT_EQ(list->search()->editor()->text(), u"a b");
    ASSERT_TRUE(list->showsEmpty());
    QStringList shown;
    for (const QLabel *label : list->emptyView()->findChildren<QLabel *>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("No merchants match \"a b\"."))) << shown.join(u'|').toStdString();

    // The wrapper looks at the connection once per check period. The clock has to move a full
    // period while offline, or the loss would go unnoticed and there would be no return to react
    // to. The count is taken beforehand, because the last term is already "a b" and would prove
    // nothing alone.
    const int before = searches().size();
    m_connectivity.setOnline(false);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    settle();
    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return searches().size() > before; }));
    EXPECT_EQ(searches().last(), u"a b");
}

TEST_F(AdminDealersPagesTest, ALateAnswerForAnOlderTermNeverReplacesTheNewerList)
{
    m_server.onRequest("GET", kDealersPath, [](const RecordedRequest &request) {
        const QString term = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(QStringLiteral("q"));
        // Each answer names its own question: the row's code is the term searched for, or "ALL"
        // without one. The temporary from toUtf8 lives to the end of this statement, by which time
        // rowJson has copied the text.
        ScriptedResponse answer = ScriptedResponse::json(
            200, pageJson({rowJson("x", term.isEmpty() ? "ALL" : term.toUtf8().constData())}, 1, false));
        // Only the answer for "a" is late, so it is overtaken by the one for "ab".
        if (term == u"a")
            answer.delay = 400ms;
        return answer;
    });
    AdminDealersListPage *list = openList();
    ASSERT_TRUE(list);
    QTest::keyClicks(list->search()->editor(), QStringLiteral("a"));
    m_clock.advance(300ms);
    // The search for "a" must have left before "b" is typed. Otherwise the two keys could merge
    // into one search and no late answer would exist.
    ASSERT_TRUE(waitUntil([this] { return searches().size() == 2; }));
    QTest::keyClicks(list->search()->editor(), QStringLiteral("b"));
    m_clock.advance(300ms);
    ASSERT_TRUE(waitUntil([list] {
        return !list->rows().rows().empty() && list->rows().at(0).code == u"ab";
    }));
    // The answer for "a" comes after and is dropped.
    waitUntil([] { return false; }, 600ms);
    // The wait above can never succeed; it only lets 600 ms go by, longer than the 400 ms the
    // answer for "a" is held back. Checking at once would pass before the late answer had its
    // chance to do damage.
    ASSERT_EQ(list->rows().rows().size(), 1u);
    EXPECT_EQ(list->rows().at(0).code, u"ab");
}

TEST_F(AdminDealersPagesTest, LoadMoreFetchesTheNextPageOnceAndTheEndIsSaid)
{
    m_server.onRequest("GET", kDealersPath, [](const RecordedRequest &request) {
        const int page = QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(QStringLiteral("page")).toInt();
        ScriptedResponse answer = ScriptedResponse::json(
            200, pageJson({rowJson(page == 1 ? "d1" : "d2", page == 1 ? "P1" : "P2")}, page, page == 1));
        // The second page is slow on purpose, so the second click below lands while the first
        // one's request is still under way.
        answer.delay = page == 1 ? 0ms : 100ms;
        return answer;
    });
    AdminDealersListPage *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->loadMoreButton()->isVisible());
    EXPECT_FALSE(list->endOfList()->isVisible());
    QTest::mouseClick(list->loadMoreButton(), Qt::LeftButton);
    EXPECT_EQ(list->loadMoreButton()->label(), u"Loading");
    QTest::mouseClick(list->loadMoreButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([list] { return list->rows().rows().size() == 2; }));
    settle();
    // One read for the first page and one for the second: the click on the "Loading" button sent
    // nothing.
    EXPECT_EQ(sent("GET", kDealersPath).size(), 2);
    EXPECT_EQ(sent("GET", kDealersPath).last().rawQuery, "limit=50&page=2");
    EXPECT_FALSE(list->loadMoreButton()->isVisible());
    EXPECT_TRUE(list->endOfList()->isVisible());
    EXPECT_EQ(list->endOfList()->text(), u"You've reached the end.");
}

TEST_F(AdminDealersPagesTest, ARowSaysTheOwnerAndWhatIsLeftToDo)
{
    // Built directly and not read from JSON: no owner, no area and no readiness. Without readiness
    // the note falls back to whether the area is drawn, and a missing area warns.
    AdminDealerRow row{.code = QStringLiteral("KG")};
    const QWidget &context = m_root->window;
    EXPECT_EQ(adminDealerRowLine(row, &context), u"KG · no owner");
    EXPECT_EQ(adminDealerRowNote(row, &context), u"not drawn");
    EXPECT_TRUE(adminDealerRowNoteWarns(row));
    row.owner = AdminDealerOwner{.phone = QStringLiteral("9812345678")};
    row.hasServiceArea = true;
    // Ready settles it, even though the one step listed is not marked done: the note goes back to
    // the area and does not warn.
    row.readiness = DealerReadiness{.ready = true, .steps = {{.key = QStringLiteral("owner")}}};
    EXPECT_EQ(adminDealerRowLine(row, &context), u"KG · 9812345678");
    EXPECT_EQ(adminDealerRowNote(row, &context), u"drawn");
    EXPECT_FALSE(adminDealerRowNoteWarns(row));
    // Not ready any more, so the note counts steps: "owner" is open and "brands" is done, which
    // makes 1 of 2.
    row.readiness->ready = false;
    row.readiness->steps.push_back({.key = QStringLiteral("brands"), .done = true});
    EXPECT_EQ(adminDealerRowNote(row, &context), u"1 of 2 done");
    EXPECT_TRUE(adminDealerRowNoteWarns(row));
}

TEST_F(AdminDealersPagesTest, CreateSendsTenDigitsAndOpensTheNewMerchant)
{
    m_server.on("GET", kDealersPath, ScriptedResponse::json(200, pageJson({}, 1, false)));
    // Creating opens the new merchant's page, which reads this record at once.
    m_server.on("GET", kDealersPath + "/d9", ScriptedResponse::json(200, R"({"_id": "d9", "displayName": "New"})"));
    AdminDealersListPage *list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->form()->isVisible());
    QTest::mouseClick(list->formToggle(), Qt::LeftButton);
    ASSERT_TRUE(list->form()->isVisible());

    // A code without a shop name, and a phone that is no Nepal mobile, send nothing.
    typeInto(list->codeField(), QStringLiteral("KG"));
    // The code is filled in but the name is not. The next attempt has both and fails on the phone
    // instead, which is the one that leaves the snack checked below.
    runTask(list->createDealer());
    typeInto(list->nameField(), QStringLiteral(" Gas Ghar "));
    typeInto(list->ownerPhoneField(), QStringLiteral("12345"));
    runTask(list->createDealer());
    EXPECT_TRUE(sent("POST", kDealersPath).isEmpty());
    EXPECT_EQ(snack(list), u"Please enter 10 digit number");

    m_server.on("POST", kDealersPath, ScriptedResponse::json(201, R"({"id": "d9"})"));
    // The country code, the space and the dashes are removed before sending, which leaves the ten
    // digits 9812345678. The name typed as " Gas Ghar " is trimmed too.
    typeInto(list->ownerPhoneField(), QStringLiteral("+977 981-234-5678"));
    runTask(list->createDealer());
    ASSERT_EQ(sent("POST", kDealersPath).size(), 1);
    EXPECT_EQ(sent("POST", kDealersPath).last().body,
              R"({"code":"KG","displayName":"Gas Ghar","ownerPhone":"9812345678"})");
    // Still null if the list is on top at this moment, so the wait looks up the current page again
    // on each round.
    auto *detail = qobject_cast<AdminDealerDetailPage *>(m_root->navigator->currentPage());
    ASSERT_TRUE(waitUntil([&] {
        detail = qobject_cast<AdminDealerDetailPage *>(m_root->navigator->currentPage());
        return detail != nullptr;
    }));
    EXPECT_EQ(detail->cubit().dealerId(), u"d9");
    // A successful create folds the form away and clears it, so the next merchant does not start
    // with this one's values.
    EXPECT_FALSE(list->form()->isVisible());
    EXPECT_TRUE(list->codeField()->text().isEmpty());

    // Back on the list, it is read again with the term typed.
    QTest::keyClicks(list->search()->editor(), QStringLiteral("gas"));
    // The list lives on beneath the merchant's page and can still be searched. Waiting until "gas"
    // has loaded makes sure that the states recorded next come from the return and not from this
    // search.
    m_clock.advance(300ms);
    ASSERT_TRUE(waitUntil([&] {
        return list->cubit().query().text == u"gas" && list->cubit().state().status == PagedListStatus::loaded;
    }));
    std::vector<PagedListStatus> seen;
    // Declared after the vector it writes to, so it is destroyed before it.
    const Subscription watching =
        list->cubit().listen([&](const AdminDealersListCubit::State &state) { seen.push_back(state.status); });
    m_root->navigator->pop();
    // The return gives two states at least: loading, then the result. The first being loading
    // shows a fresh read and not just the old rows.
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen.front(), PagedListStatus::loading);
    EXPECT_EQ(list->cubit().query().text, u"gas");

    // An answer without an id closes the form and opens nothing.
    QTest::mouseClick(list->formToggle(), Qt::LeftButton);
    // The repository turns this answer into an empty id. There is no page to open for it, so the
    // list has to stay on top.
    m_server.on("POST", kDealersPath, ScriptedResponse::json(201, R"({})"));
    typeInto(list->codeField(), QStringLiteral("JG"));
    typeInto(list->nameField(), QStringLiteral("Jyoti"));
    runTask(list->createDealer());
    settle();
    // No ownerPhone here, although the last merchant had one: the field was cleared after that
    // create.
    EXPECT_EQ(sent("POST", kDealersPath).last().body, R"({"code":"JG","displayName":"Jyoti"})");
    EXPECT_FALSE(list->form()->isVisible());
    EXPECT_EQ(m_root->navigator->currentPage(), list);
}

TEST_F(AdminDealersPagesTest, TheHubAndTheDashboardOpenTheList)
{
    m_server.on("GET", kDealersPath, ScriptedResponse::json(200, pageJson({}, 1, false)));
    m_server.on("GET", "/v2/admin/dashboard", ScriptedResponse::json(200, R"({"attention": {"merchantsNotLive": 2}})"));
    addAdminConsoleRoutes(m_root->routes);
    auto *hub = open<AdminPage>(kAdminRoute.path());
    ASSERT_TRUE(hub);
    settle();
    VornaGroupedTile *merchants = nullptr;
    // The tile is found by its title, and its callback is called directly, so the test does not
    // depend on where the tile is drawn.
    for (VornaGroupedTile *tile : hub->findChildren<VornaGroupedTile *>()) {
        if (tile->args().title == u"Merchants")
            merchants = tile;
    }
    ASSERT_TRUE(merchants);
    merchants->args().onTap();
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<AdminDealersListPage *>(m_root->navigator->currentPage()); }));

    auto *dashboard = open<AdminDashboardPage>(kAdminDashboardRoute.path());
    ASSERT_TRUE(dashboard);
    AdminCard *notLive = nullptr;
    // The figures depend on the dashboard's answer, so the cards are searched for again on each
    // round and not just once after opening.
    ASSERT_TRUE(waitUntil([&] {
        for (AdminCard *card : dashboard->findChildren<AdminCard *>()) {
            if (card->accessibleName() == u"Merchants not live")
                notLive = card;
        }
        return notLive != nullptr;
    }));
    ASSERT_TRUE(notLive->isTappable());
    notLive->tap();
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<AdminDealersListPage *>(m_root->navigator->currentPage()); }));
}

TEST_F(AdminDealersPagesTest, TheDashboardsFiguresOpenTheAdministratorsPagesTheyName)
{
    // Only the overdue invoices are in the answer. The other figures must still be there and open
    // their pages with no data of their own.
    m_server.on("GET", "/v2/admin/dashboard",
                ScriptedResponse::json(
                    200, R"({"attention": {"overdueInvoices": {"count": 1, "amount": 1500}}})"));
    addAdminConsoleRoutes(m_root->routes);
    addAdminLoyaltyRoutes(m_root->routes);
    addAdminMonitorRoutes(m_root->routes);
    // Pairs the name a card announces with the path it must lead to. Three of the figures share
    // the invoices, and two share the customers.
    const std::pair<const char *, QString> cases[] = {
        {"Overdue invoices", kAdminInvoicesRoute.path()},
        {"Platform fees", kAdminInvoicesRoute.path()},
        {"Platform fees per week", kAdminInvoicesRoute.path()},
        {"New customers", kAdminCustomersRoute.path()},
        {"Customers", kAdminCustomersRoute.path()},
        {"Active merchants", kAdminDealersListRoute.path()},
        {"Demand", kAdminDemandHotspotsRoute.path()},
    };
    for (const auto &[name, path] : cases) {
        // Adds the figure's name to a failure, which would otherwise not tell the seven cases
        // apart.
        SCOPED_TRACE(name);
        // The last round ended on another page, so the dashboard is opened afresh and its old
        // cards are not reused.
        auto *dashboard = open<AdminDashboardPage>(kAdminDashboardRoute.path());
        ASSERT_TRUE(dashboard);
        AdminCard *figure = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (AdminCard *card : dashboard->findChildren<AdminCard *>()) {
                if (card->accessibleName() == QLatin1String(name))
                    figure = card;
            }
            return figure != nullptr;
        }));
        ASSERT_TRUE(figure->isTappable());
        figure->tap();
        // Only the location is compared. The answers these pages would ask for are not scripted,
        // so nothing is said about their content.
        EXPECT_TRUE(waitUntil([&] { return m_root->navigator->locations().last() == path; }));
    }
}

TEST_F(AdminDealersPagesTest, TheStatusButtonAndTheSetupCardFollowTheRecord)
{
    struct Case
    {
        std::string record;
        const char *button;  // "" for none
        bool enabled;
        bool setupCard;
    };
    // Unfinished setup with one of two steps done, shared by the first three cases.
    const std::string open = R"("readiness": {"ready": false, "steps": [{"key": "owner", "done": true}, {"key": "brands"}]})";
    // The status picks the button and the readiness may block it. An active merchant can be
    // suspended with its setup unfinished, but a suspended one cannot come back until it is
    // finished. A draft without any readiness is not blocked and has no setup card, and neither
    // does one that is ready. A deleted merchant keeps the card but gets no button.
    const std::vector<Case> cases = {
        {R"({"status": "deleted", )" + open + "}", "", false, true},
        {R"({"status": "active", )" + open + "}", "Suspend", true, true},
        {R"({"status": "suspended", )" + open + "}", "Finish setup to go live", false, true},
        {R"({"status": "draft"})", "Go live", true, false},
        {R"({"status": "suspended", "readiness": {"ready": true}})", "Activate", true, false}};
    int number = 0;
    for (const Case &c : cases) {
        const QByteArray record = QByteArray::fromStdString(c.record);
        // A new id per case, d1 to d5, so that no case can be shown the record of the one before.
        AdminDealerDetailPage *page = openDealer(record, "d" + QByteArray::number(++number));
        ASSERT_TRUE(page) << c.record;
        if (!*c.button) {
            EXPECT_FALSE(page->statusButton()) << c.record;
        } else {
            ASSERT_TRUE(page->statusButton()) << c.record;
            // The button holds a key and not a text, so the label is read in the page's context. A
            // key that gives nothing becomes an empty string and fails the comparison.
            EXPECT_EQ(page->statusButton()->args().labelKey.read(page).value_or(QString()), QString::fromUtf8(c.button));
            EXPECT_EQ(!page->statusButton()->args().disabled, c.enabled) << c.record;
        }
        EXPECT_EQ(page->setupCard() != nullptr, c.setupCard) << c.record;
        if (page->setupCard()) {
            EXPECT_EQ(page->setupCard()->progress()->text(), u"1 of 2 done");
        }
        m_root->navigator->pop();
        settle();
    }
}

TEST_F(AdminDealersPagesTest, GoingLiveSaysWhoWasToldOrWhatIsStillMissing)
{
    m_server.on("POST", kDealersPath + "/d1/reactivate",
                ScriptedResponse::json(409, R"({"error": {"code": "dealerSetupIncomplete",
                                                "details": {"missing": ["owner", "serviceArea"]}}})"));
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "status": "draft"})");
    ASSERT_TRUE(page && page->statusButton());
    struct Case
    {
        QByteArray status;
        QByteArray answer;
        QString message;
    };
    // The step keys are shown by their labels in the order the server lists them: "owner" becomes
    // "Owner who signs in". With an empty list there is nothing to name, and a general sentence
    // takes over. A success without a count says 0.
    for (const Case &c : {Case{"409", R"({"error": {"code": "dealerSetupIncomplete", "details": {"missing": ["owner", "serviceArea"]}}})",
                               QStringLiteral("Still missing: Owner who signs in, Delivery area on the map")},
                          Case{"409", R"({"error": {"code": "dealerSetupIncomplete", "details": {"missing": []}}})",
                               QStringLiteral("Finish setting up this merchant before it goes live.")},
                          Case{"200", "{}", QStringLiteral("Live. Waiting customers told: 0.")},
                          Case{"200", R"({"notifiedCustomers": 3})", QStringLiteral("Live. Waiting customers told: 3.")}}) {
        m_server.on("POST", kDealersPath + "/d1/reactivate", ScriptedResponse::json(c.status.toInt(), c.answer));
        // Started without waiting for its end, because the task itself waits for the sheet's
        // answer. Running it to completion here would block before the sheet could be closed.
        launch(page->confirmStatusChange(false));
        ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));
        // Closing with true is the confirmation, and only then is the request sent.
        sheet()->closeSheet(true);
        ASSERT_TRUE(waitUntil([&] { return snack(page) == c.message; })) << snack(page).toStdString();
        // Takes the message away before the next round, which then starts without an old snack on
        // screen.
        if (SnackPanel *panel = currentSnackBar(page))
            panel->hide();
        settle();
    }
    EXPECT_EQ(sent("POST", kDealersPath + "/d1/reactivate").size(), 4);
}

TEST_F(AdminDealersPagesTest, AnEditReadsTheRecordInPlaceAndKeepsTheAreaSection)
{
    // The first answer is for opening the page and the second for the read after the save. They
    // differ, so the contact phone can only have come from that second read. openDealer is not
    // used here, because it would script one fixed answer for this route.
    m_server.onSequence("GET", kDealersPath + "/d1",
                        {ScriptedResponse::json(200, R"({"_id": "d1", "status": "draft", "offering": {"newCylinderPrice": 4500, "refillPrice": 1910.5}})"),
                         ScriptedResponse::json(200, R"({"_id": "d1", "status": "draft", "contactPhone": "01-4444444"})")});
    m_server.on("PATCH", "/v2/dealers/d1", ScriptedResponse::json(200, "{}"));
    auto *page = open<AdminDealerDetailPage>(kAdminDealerDetailRoute.path(), QStringLiteral("d1"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([page] { return page->cubit().state().dealer.has_value(); }));
    settle();
    QStringList prices;
    for (KitText *text : page->findChildren<KitText *>()) {
        if (text->text().startsWith(u"NPR "))
            prices << text->text();
    }
    // Whole prices show no decimals, 1910.5 keeps its own, and a price the record lacks shows as 0
    // and is not hidden.
    EXPECT_EQ(prices, (QStringList{QStringLiteral("NPR 4500"), QStringLiteral("NPR 1910.5"), QStringLiteral("NPR 0")}));

    auto *section = qobject_cast<QLineEdit *>(page->areaSection());
    ASSERT_TRUE(section);
    // Stands for a drawing in progress, which a rebuild of the section would throw away.
    section->setText(QStringLiteral("three corners drawn, not saved"));
    std::vector<AdminDealerDetailState::Status> seen;
    const Subscription watching = page->cubit().listen([&](const AdminDealerDetailState &state) { seen.push_back(state.status); });
    launch(page->editContactPhone());
    ASSERT_TRUE(waitUntil([this] { return sheetBody<DealerPhoneDialog>() != nullptr; }));
    typeInto(sheetBody<DealerPhoneDialog>()->field(), QStringLiteral(" 01-4444444 "));
    QTest::mouseClick(sheetBody<DealerPhoneDialog>()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(page) == u"Saved"; }));
    EXPECT_EQ(sent("PATCH", "/v2/dealers/d1").last().body, R"({"contactPhone":"01-4444444"})");
    // Exactly one state, and it is loaded. A loading state in between would mean that the page's
    // content had been swapped out, and the section with it.
    EXPECT_EQ(seen, std::vector<AdminDealerDetailState::Status>{AdminDealerDetailState::Status::loaded});
    // The same object, the text still in it and a single creation together show that the section
    // was left alone.
    EXPECT_EQ(page->areaSection(), section);
    EXPECT_EQ(section->text(), u"three corners drawn, not saved");
    EXPECT_EQ(m_sectionsMade, 1);
    EXPECT_EQ(page->cubit().state().dealer->contactPhone, u"01-4444444");
}

TEST_F(AdminDealersPagesTest, TheAddressDialogSendsEveryPartWithTheDistrict)
{
    m_server.on("PATCH", kDealersPath + "/d1", ScriptedResponse::json(200, "{}"));
    // The address has no district, and that is also the first open step, so tapping the step
    // should lead to the dialog where it can be filled in.
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "status": "draft",
        "address": {"text": "Baneshwor", "street": "Ring Road", "ward": "10", "city": "Kathmandu"},
        "readiness": {"ready": false, "steps": [{"key": "district"}, {"key": "serviceArea"}]}})");
    ASSERT_TRUE(page && page->setupCard());
    // The district step opens the address; Save without a change still sends it.
    QTest::mouseClick(page->setupCard()->rows()[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sheetBody<DealerAddressDialog>() != nullptr; }));
    DealerAddressDialog *dialog = sheetBody<DealerAddressDialog>();
    EXPECT_EQ(dialog->wardField()->label(), u"Ward");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(page) == u"Address saved"; }));
    // The missing district goes out as an empty string beside the four parts that were read, so
    // nothing already stored is dropped from the body.
    EXPECT_EQ(sent("PATCH", kDealersPath + "/d1").last().body,
              R"({"address":{"text":"Baneshwor","street":"Ring Road","ward":"10","city":"Kathmandu","district":""}})");

    launch(page->editAddress());
    ASSERT_TRUE(waitUntil([this] { return sheetBody<DealerAddressDialog>() != nullptr; }));
    // Typed with spaces around it and sent as "Lalitpur".
    typeInto(sheetBody<DealerAddressDialog>()->districtField(), QStringLiteral(" Lalitpur "));
    QTest::mouseClick(sheetBody<DealerAddressDialog>()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("PATCH", kDealersPath + "/d1").size() == 2; }));
    EXPECT_EQ(ordered_json::parse(sent("PATCH", kDealersPath + "/d1").last().body.toStdString())["address"]["district"],
              "Lalitpur");

    // The area step scrolls to its heading and opens nothing.
    settle();
    // The page is made small so that its content is taller than the view. With everything in sight
    // there would be nothing to scroll, and the bar would stay at 0.
    page->resize(420, 300);
    settle();
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    // Starts from the top, so that any value above 0 is the work of openStep.
    bar->setValue(0);
    page->openStep(QStringLiteral("serviceArea"));
    ASSERT_TRUE(waitUntil([bar] { return bar->value() > 0; }));
    EXPECT_FALSE(sheet());
}

TEST_F(AdminDealersPagesTest, TheOwnerIsSetOnlyToANewNepalMobileInTenDigits)
{
    m_server.on("PUT", kDealersPath + "/d1/owner", ScriptedResponse::json(200, "{}"));
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "owner": {"phone": "9812345678"}})");
    ASSERT_TRUE(page && page->ownerButton());
    EXPECT_EQ(page->ownerButton()->label(), u"Change owner");
    // None of these may be sent: nothing typed, the present number with spaces, a number that is
    // too short, and the present number written with its country code. The last one shows that the
    // comparison is made on the ten digits and not on the typed text.
    for (const QString &typed : {QString(), QStringLiteral(" 9812345678 "), QStringLiteral("12345"),
                                QStringLiteral("+977 981-234-5678")}) {
        launch(page->editOwner());
        ASSERT_TRUE(waitUntil([this] { return sheetBody<DealerPhoneDialog>() != nullptr; }));
        DealerPhoneDialog *dialog = sheetBody<DealerPhoneDialog>();
        // Set directly and not typed, because typing an empty text would leave the present number
        // in the field.
        dialog->field()->setText(typed);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        settle();
        // Whether the dialog is still open here may differ between the inputs, so it is closed
        // only when it is. The next round must not find an old one.
        if (sheet())
            sheet()->closeSheet();
        settle();
        EXPECT_TRUE(sent("PUT", kDealersPath + "/d1/owner").isEmpty()) << typed.toStdString();
    }
    launch(page->editOwner());
    ASSERT_TRUE(waitUntil([this] { return sheetBody<DealerPhoneDialog>() != nullptr; }));
    // A different number in the same written form as the last refused one, so it is the number
    // that decides. It is sent as 9801112222.
    sheetBody<DealerPhoneDialog>()->field()->setText(QStringLiteral("+977 980-111-2222"));
    QTest::mouseClick(sheetBody<DealerPhoneDialog>()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(page) == u"Owner saved. They can sign in with this number now."; }));
    ASSERT_EQ(sent("PUT", kDealersPath + "/d1/owner").size(), 1);
    EXPECT_EQ(sent("PUT", kDealersPath + "/d1/owner").last().body, R"({"phone":"9801112222"})");
}

TEST_F(AdminDealersPagesTest, ALostOwnerAnswerIsReadBackBeforeAnythingIsSentAgain)
{
    // A 503 does not tell whether the owner was stored. The record still has no owner, so the
    // first try ends as not done.
    m_server.on("PUT", kDealersPath + "/d1/owner", ScriptedResponse::json(503, ""));
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1"})");
    ASSERT_TRUE(page);
    const WriteResult<bool> lost = runTask(page->cubit().setOwner(QStringLiteral("9812345678")));
    EXPECT_EQ(lost.end, WriteEnd::notDone);
    // The record now shows that the first request did get through after all. The second try reads
    // it, finds the wanted number and ends without sending, so the count of requests stays at 1.
    m_server.on("GET", kDealersPath + "/d1", ScriptedResponse::json(200, R"({"_id": "d1", "owner": {"phone": "9812345678"}})"));
    const WriteResult<bool> found = runTask(page->cubit().setOwner(QStringLiteral("9812345678")));
    EXPECT_EQ(found.end, WriteEnd::foundDone);
    EXPECT_EQ(sent("PUT", kDealersPath + "/d1/owner").size(), 1);
}

TEST_F(AdminDealersPagesTest, ADeletedMerchantIsReadOnly)
{
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "status": "deleted", "owner": null,
        "readiness": {"ready": false, "steps": [{"key": "owner"}, {"key": "prices"}]}})");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->statusButton());
    // The buttons are not made at all, rather than made and disabled. The setup card stays for
    // reading, with rows that do not react.
    for (VornaTextButton *button : {page->ownerButton(), page->addressButton(), page->pricesButton(),
                                    page->brandsButton(), page->contactPhoneButton()})
        EXPECT_FALSE(button);
    ASSERT_TRUE(page->setupCard());
    for (SetupStepRow *row : page->setupCard()->rows())
        EXPECT_FALSE(row->isTappable());
    EXPECT_FALSE(page->areaSection());
    // The route's section builder was never called, so the area is not merely hidden.
    EXPECT_EQ(m_sectionsMade, 0);
    // Calling the edit directly must end by itself without a sheet. It can be run to completion
    // here because there is no sheet to wait for.
    runTask(page->editOwner());
    EXPECT_FALSE(sheet());
}

TEST_F(AdminDealersPagesTest, ThePricesSheetSavesTheNocLimitItEdits)
{
    m_server.on("PATCH", "/v2/dealers/d1/offering", ScriptedResponse::json(200, "{}"));
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "offering": {"sellsFullCylinder": true,
        "newCylinderPrice": 4500, "refillPrice": 1900, "nocPriceLimit": 1950}})");
    ASSERT_TRUE(page && page->pricesButton());
    QTest::mouseClick(page->pricesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sheetBody<OfferingEditSheet>() != nullptr; }));
    OfferingEditSheet *prices = sheetBody<OfferingEditSheet>();
    typeInto(prices->nocLimitField(), QStringLiteral("2000"));
    QTest::mouseClick(prices->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(page) == u"Saved"; }));
    // Parsed, since only two values matter. The refill price was not touched and must still be in
    // the body with its old value, as the offering is sent whole.
    const ordered_json body = ordered_json::parse(sent("PATCH", "/v2/dealers/d1/offering").last().body.toStdString());
    EXPECT_EQ(body["offering"]["nocPriceLimit"], 2000);
    EXPECT_EQ(body["offering"]["refillPrice"], 1900);
}

TEST_F(AdminDealersPagesTest, TheBrandsSheetSwitchesOneBrandAtATime)
{
    // b2 is not active and gets no switch, so there are two, in the order of the answer: Prima,
    // then Nepal Gas.
    m_server.on("GET", "/v2/admin/brands", ScriptedResponse::json(200, R"([
        {"_id": "b1", "name": "Prima"}, {"_id": "b2", "name": "Old", "isActive": false},
        {"_id": "b3", "name": "Nepal Gas"}])"));
    // The answer for b3 is kept back until releaseHeld, so the sheet can be looked at in the
    // middle of a save.
    m_server.hold("PATCH", "/v2/dealers/d1/brand-policies/b3");
    m_server.on("PATCH", "/v2/dealers/d1/brand-policies/b3", ScriptedResponse::json(200, "{}"));
    m_server.on("PATCH", "/v2/dealers/d1/brand-policies/b1", ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"));
    AdminDealerDetailPage *page = openDealer(R"({"_id": "d1", "brandPolicies": [{"brandId": "b1"}]})");
    ASSERT_TRUE(page && page->brandsButton());
    QTest::mouseClick(page->brandsButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] {
        DealerBrandsSheet *brands = sheetBody<DealerBrandsSheet>();
        return brands && brands->switches().size() == 2;
    }));
    DealerBrandsSheet *brands = sheetBody<DealerBrandsSheet>();
    CusAdaptiveSwitch *prima = brands->switches()[0];
    CusAdaptiveSwitch *nepalGas = brands->switches()[1];
    // The policy for b1 has no flags and counts as on sale; b3 has no policy and counts as off.
    EXPECT_TRUE(prima->value());
    EXPECT_FALSE(nepalGas->value());

    QTest::mouseClick(nepalGas, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sent("PATCH", "/v2/dealers/d1/brand-policies/b3").size() == 1; }));
    // One save at a time: the other switch is locked while b3 is under way, and the click on it
    // changes nothing. The switch being saved already shows its new value before the answer is in.
    EXPECT_TRUE(prima->disabled());
    EXPECT_TRUE(nepalGas->value());
    QTest::mouseClick(prima, Qt::LeftButton);
    EXPECT_TRUE(prima->value());
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([brands] { return !brands->busyBrand(); }));
    EXPECT_EQ(sent("PATCH", "/v2/dealers/d1/brand-policies/b3").last().body,
              R"({"onSale":true,"accepted":true,"stockTracked":true})");
    EXPECT_TRUE(brands->onSale().contains(QStringLiteral("b3")));

    // A failed switch goes back.
    QTest::mouseClick(prima, Qt::LeftButton);
    // No brand is busy before the click takes effect either, so the request is waited for as well.
    // A count of exactly 1 also shows that the click on the locked switch sent nothing.
    ASSERT_TRUE(waitUntil([&] { return !brands->busyBrand() && sent("PATCH", "/v2/dealers/d1/brand-policies/b1").size() == 1; }));
    settle();
    EXPECT_EQ(sent("PATCH", "/v2/dealers/d1/brand-policies/b1").last().body, R"({"onSale":false})");
    // The server refused, so both the switch and the set of brands on sale are back to what they
    // were.
    EXPECT_TRUE(prima->value());
    EXPECT_TRUE(brands->onSale().contains(QStringLiteral("b1")));

    // Closing the sheet reads the record again.
    const int reads = int(sent("GET", kDealersPath + "/d1").size());
    sheet()->closeSheet();
    ASSERT_TRUE(waitUntil([&] { return int(sent("GET", kDealersPath + "/d1").size()) == reads + 1; }));
}

}  // namespace
}  // namespace vorna::test
