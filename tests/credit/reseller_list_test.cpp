// The dealer's list of credit accounts and its statement export against the fake server.
#include "features/credit/api/credit_account_ref.h"
#include "features/credit/presentation/dealer/credit_statement_export.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/credit/api/reseller_accounts_tab.h"

#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"

#include "app_root_stand_in.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

// Exercises the dealer's credit list on two levels against a scripted HTTP server: the list holder
// alone, for the queries it sends and the totals it reads, and the whole tab inside a navigator,
// for chips, search, row activation and the empty view. Cases that use the network script the
// answers first, act, then poll the event loop, since answers arrive asynchronously. The server's
// recorded requests are the main evidence, so expectations compare raw query strings byte for
// byte, parameter order included. The statement cases follow an export from the list's query to
// the file on disk.
const char *const kListPath = "/v2/dealers/d1/credit-accounts";
const char *const kStatementPath = "/v2/dealers/d1/credit-accounts/statement";

class ResellerListTest : public AppFixture
{
protected:
    ResellerListTest()
    {
        // The expiry is taken from the fixture's clock, not the system clock, so the token has one
        // hour left by the clock the test controls.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // 400 turns of 5 ms bound the wait to roughly two seconds, and QTest::qWait keeps events
        // running so answers can arrive.
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        // Asked once more, so a condition met during the last wait still counts.
        return done();
    }
    QByteArray lastQueryOf(const char *path) const
    {
        QByteArray query;
        // There is no early exit, so the newest match wins. An empty result means either no
        // request to this path or a request without a query.
        for (const RecordedRequest &request : m_server.requests())
            if (request.path == path)
                query = request.rawQuery;
        return query;
    }
};

TEST_F(ResellerListTest, TheListSendsTheTrimmedSearchAndRetryReadsWhatItShows)
{
    // The answers are used in order, one per request: the failed read, the retry, then page 2. A
    // further request inserted before loadMore() would shift them.
    m_server.onSequence(
        "GET", kListPath,
        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
         ScriptedResponse::json(200, R"({"items": [{"id": "a1", "name": "Ram"}], "hasMore": true,
             "page": 1, "outstandingFiltered": 4850, "over60Total": 1200})"),
         ScriptedResponse::json(200, R"({"items": [{"id": "a2"}], "hasMore": false, "page": 2})")});
    DealerCreditListCubit list(QStringLiteral("d1"));
    list.loadFor(QStringLiteral("a60p"), QStringLiteral(" Ram "));
    ASSERT_TRUE(waitFor([&] { return list.state().status == PagedListStatus::failed; }));
    EXPECT_EQ(lastQueryOf(kListPath), "q=Ram&aging=a60p&page=1&limit=20");

    // The retry reads the search and filter the list shows, not "All".
    list.load();
    ASSERT_TRUE(waitFor([&] { return list.state().status == PagedListStatus::loaded; }));
    EXPECT_EQ(lastQueryOf(kListPath), "q=Ram&aging=a60p&page=1&limit=20");
    EXPECT_EQ(list.state().summary.outstandingFiltered, 4850);
    EXPECT_EQ(list.state().summary.over60Total, 1200);
    // An ASSERT, because the wait below for two items only proves an append if there was one item
    // before.
    ASSERT_EQ(list.state().items.size(), 1u);

    list.loadMore();
    ASSERT_TRUE(waitFor([&] { return list.state().items.size() == 2; }));
    EXPECT_EQ(lastQueryOf(kListPath), "q=Ram&aging=a60p&page=2&limit=20");
    EXPECT_FALSE(list.state().hasMore);

    // Both parameters disappear here: "all" is sent as no aging at all, and three spaces trim to
    // nothing.
    list.loadFor(QStringLiteral("all"), QStringLiteral("   "));
    // Waits for the fourth request and not for a loaded state, as only three answers were scripted
    // and the query is all that is checked.
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("GET", kListPath) == 4; }));
    EXPECT_EQ(lastQueryOf(kListPath), "page=1&limit=20") << "a blank search is no search";
}

TEST_F(ResellerListTest, TheStatementOfTheListLandsWholeInTheDealersFile)
{
    // A second server plays the file host, so its requests are recorded apart from those to the
    // API.
    FakePlatformServer files;
    // The quoted comma, the CRLF line ends and the Devanagari name would expose any splitting,
    // newline translation or re-encoding in the byte comparison below.
    const QByteArray csv = "name,phone,balance\r\n\"Ram, Kirana\",9800000000,4850\r\nसीता,98,0\r\n";
    files.on("GET", "/s/d1.csv", ScriptedResponse::json(200, csv));
    // The endpoint answers with a link, not with the rows, so an export takes two requests: one to
    // the API and one to the file host.
    m_server.on("GET", kStatementPath,
                ScriptedResponse::json(200, "{\"url\": \"" + files.baseUrl().toString().toUtf8() +
                                                "/s/d1.csv\"}"));
    DealerCreditListCubit list(QStringLiteral("d1"));
    list.loadFor(QStringLiteral("a60p"), QStringLiteral(" Ram "));
    // Read without waiting for the list's answer: the query is what was asked for, already
    // trimmed, whatever the read brings.
    const CreditListQuery shown = list.query();
    // The second round finds the first round's file in place, so it must return the same name and
    // leave the content neither appended nor doubled.
    for (int time = 0; time < 2; ++time) {
        const QString path = runTask(writeCreditStatement(
            CreditRepository().fresh(), list.dealerId(), shown.q, shown.aging, list.dealerId()));
        EXPECT_EQ(QFileInfo(path).fileName(), u"vorna-statement-d1.csv");
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(QDir::tempPath()).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), csv) << "written whole, in place of the earlier one";
    }
    EXPECT_EQ(lastQueryOf(kStatementPath), "q=Ram&aging=a60p") << "the list's own search";
    // The link leads to a different host, so the API's bearer token must not travel with the
    // download.
    EXPECT_TRUE(files.requests().last().header("Authorization").isEmpty());
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("vorna-statement-d1.csv")));
}

// Letters, digits, hyphen and underscore survive. "../../etc/x y" loses its dots, slashes and
// space and becomes "etcxy", so a key cannot lead out of the folder; "+977-98_00" loses only the
// plus.
TEST_F(ResellerListTest, StatementFileNamesKeepOnlySafeCharacters)
{
    const struct
    {
        const char *key;
        const char *file;
    } cases[] = {
        {"d1", "vorna-statement-d1.csv"},
        {"9800000000", "vorna-statement-9800000000.csv"},
        {"../../etc/x y", "vorna-statement-etcxy.csv"},
        {"+977-98_00", "vorna-statement-977-98_00.csv"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(creditStatementFileName(QString::fromUtf8(testCase.key)),
                  QString::fromUtf8(testCase.file))
            << testCase.key;
}

TEST_F(ResellerListTest, TheTabFiltersSearchesOpensAnAccountAndReadsAgainWhenItCloses)
{
    m_server.on("GET", kListPath,
                ScriptedResponse::json(200, R"({"items": [{"id": "a/1", "name": "Ram",
                    "contactPhone": "9800000000", "balance": 500}], "hasMore": false})"));
    auto root = std::make_unique<AppRootStandIn>();
    ResellerAccountsTab *tab = nullptr;
    // The builder runs when the route opens and hands the tab out through the captured pointer,
    // which is why the waits test tab before using it.
    root->routes.add(
        QStringLiteral("/ResellerTabHost"), [&tab](const RouteState &, QWidget *parent) {
            tab = new ResellerAccountsTab(QStringLiteral("d1"), QStringLiteral("lent"), parent);
            return tab;
        });
    std::any opened;
    root->routes.add(kDealerCreditAccountDetailRoute.path(),
                     [&opened](const RouteState &state, QWidget *parent) {
                         opened = state.extra;
                         return new QWidget(parent);
                     });
    root->open(QStringLiteral("/ResellerTabHost"));
    ASSERT_TRUE(
        waitFor([&] { return tab && tab->cubit().state().status == PagedListStatus::loaded; }));
    EXPECT_EQ(lastQueryOf(kListPath), "aging=lent&page=1&limit=20");
    EXPECT_TRUE(tab->chips()[4]->value()) << "Cylinders out";

    // The chip is tapped straight after the text is set, with no clock advance between, so the
    // final query has to combine both.
    tab->search()->editor()->setText(QStringLiteral(" Ram "));
    QTest::mouseClick(tab->chips()[3], Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return lastQueryOf(kListPath) == "q=Ram&aging=a60p&page=1&limit=20"; }));
    // The request is recorded before its answer is processed, so the loaded state needs its own
    // wait.
    ASSERT_TRUE(waitFor([&] { return tab->cubit().state().status == PagedListStatus::loaded; }));
    EXPECT_TRUE(tab->chips()[3]->value());
    EXPECT_FALSE(tab->exportButton()->isHidden());

    // A baseline, because the number of reads caused by the text and the chip together is not
    // fixed here.
    const int reads = m_server.requestCount("GET", kListPath);
    Q_EMIT tab->list()->rowActivated(0);
    ASSERT_TRUE(waitFor([&] { return opened.has_value(); }));
    const auto *account = std::any_cast<CreditAccountRef>(&opened);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a changed
    // extra fails here cleanly.
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->accountId, u"a/1");
    EXPECT_EQ(account->dealerId, u"d1");
    root->navigator->pop();
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("GET", kListPath) == reads + 1; }));
    EXPECT_EQ(lastQueryOf(kListPath), "q=Ram&aging=a60p&page=1&limit=20") << "what it shows";
    // The route builders refer to locals of this test, and opened would be destroyed before root,
    // so the tree is taken down first.
    root.reset();
    AppRootStandIn::settle();
}

TEST_F(ResellerListTest, AnEmptyListSaysWhetherNothingIsThereOrNothingMatches)
{
    m_server.on("GET", kListPath, ScriptedResponse::json(200, R"({"items": []})"));
    auto root = std::make_unique<AppRootStandIn>();
    ResellerAccountsTab *tab = nullptr;
    root->routes.add(QStringLiteral("/ResellerTabHost"),
                     [&tab](const RouteState &, QWidget *parent) {
                         tab = new ResellerAccountsTab(QStringLiteral("d1"), QString(), parent);
                         return tab;
                     });
    root->open(QStringLiteral("/ResellerTabHost"));
    ASSERT_TRUE(waitFor([&] { return tab && tab->emptyView() != nullptr; }));
    EXPECT_EQ(lastQueryOf(kListPath), "page=1&limit=20");
    EXPECT_TRUE(tab->totals()->isHidden());
    EXPECT_TRUE(tab->emptyView()->card()->hasBody()) << "no accounts yet: the explanation";
    QTest::mouseClick(tab->chips()[1], Qt::LeftButton);
    // Neither half is enough: the status was already loaded from the first read, and the count
    // rises before the second answer is handled.
    ASSERT_TRUE(waitFor([&] {
        return m_server.requestCount("GET", kListPath) == 2 &&
               tab->cubit().state().status == PagedListStatus::loaded;
    }));
    ASSERT_NE(tab->emptyView(), nullptr);
    EXPECT_FALSE(tab->emptyView()->card()->hasBody()) << "nothing matches: the title alone";
    root.reset();
    AppRootStandIn::settle();
}

}  // namespace
}  // namespace vorna::test
