// The dealer's list of credit accounts and its statement export against the fake server.
#include "features/credit/presentation/dealer/credit_statement_export.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace vorna::test {
namespace {

const char *const kListPath = "/v2/dealers/d1/credit-accounts";
const char *const kStatementPath = "/v2/dealers/d1/credit-accounts/statement";

class ResellerListTest : public AppFixture
{
protected:
    ResellerListTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    QByteArray lastQueryOf(const char *path) const
    {
        QByteArray query;
        for (const RecordedRequest &request : m_server.requests())
            if (request.path == path)
                query = request.rawQuery;
        return query;
    }
};

TEST_F(ResellerListTest, TheListSendsTheTrimmedSearchAndRetryReadsWhatItShows)
{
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
    ASSERT_EQ(list.state().items.size(), 1u);

    list.loadMore();
    ASSERT_TRUE(waitFor([&] { return list.state().items.size() == 2; }));
    EXPECT_EQ(lastQueryOf(kListPath), "q=Ram&aging=a60p&page=2&limit=20");
    EXPECT_FALSE(list.state().hasMore);

    list.loadFor(QStringLiteral("all"), QStringLiteral("   "));
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("GET", kListPath) == 4; }));
    EXPECT_EQ(lastQueryOf(kListPath), "page=1&limit=20") << "a blank search is no search";
}

TEST_F(ResellerListTest, TheStatementOfTheListLandsWholeInTheDealersFile)
{
    FakePlatformServer files;
    const QByteArray csv = "name,phone,balance\r\n\"Ram, Kirana\",9800000000,4850\r\nसीता,98,0\r\n";
    files.on("GET", "/s/d1.csv", ScriptedResponse::json(200, csv));
    m_server.on("GET", kStatementPath,
                ScriptedResponse::json(200, "{\"url\": \"" + files.baseUrl().toString().toUtf8() +
                                                "/s/d1.csv\"}"));
    DealerCreditListCubit list(QStringLiteral("d1"));
    list.loadFor(QStringLiteral("a60p"), QStringLiteral(" Ram "));
    const CreditListQuery shown = list.query();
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
    EXPECT_TRUE(files.requests().last().header("Authorization").isEmpty());
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("vorna-statement-d1.csv")));
}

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

}  // namespace
}  // namespace vorna::test
