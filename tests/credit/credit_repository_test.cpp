// The credit endpoints against the fake server: paths, queries, exact bodies and the token.
#include "features/credit/api/credit_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Runs the repository's calls to completion against scripted answers, then inspects the request
// that the server recorded. A path is matched in its encoded form, so an id encoded wrongly would
// find no answer. Most bodies are compared byte for byte, which fixes the key order as well as the
// values. The session's token is kept by the fixture, so the statement test can tell where it was
// sent.
const char *const kAccountAnswer = R"({"id": "a/1", "balance": 500})";

// Signs in with a token that is kept, so a later check can compare it with the header actually
// sent.
class CreditRepositoryTest : public AppFixture
{
protected:
    CreditRepositoryTest()
    {
        m_token = jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}});
        signIn(m_token, QStringLiteral("refresh"));
    }
    // The newest request recorded by the API server. It needs at least one earlier call, and its
    // meaning changes with the next one. Requests to the separate file server do not show up here.
    const RecordedRequest &last() const { return m_server.requests().last(); }
    // For bodies compared as JSON instead of as exact bytes.
    ordered_json lastBody() const { return ordered_json::parse(last().body.toStdString()); }

    QString m_token;
    CreditRepository m_credit;
};

TEST_F(CreditRepositoryTest, TheDealersListSendsOnlyTheFiltersGiven)
{
    // The id "d 1" must arrive with its space as %20.
    m_server.on("GET", "/v2/dealers/d%201/credit-accounts",
                ScriptedResponse::json(200, R"({"items": [{"id": "a1"}], "hasMore": true})"));
    // Without filters, q and aging are left out, while page and limit are sent with their defaults
    // of 1 and 20. A space inside a value becomes %20, not a plus sign, and the order of the
    // parameters is fixed.
    const struct
    {
        CreditRepository::AccountQuery query;
        QByteArray rawQuery;
    } cases[] = {
        {{}, "page=1&limit=20"},
        {{.q = QStringLiteral("Ram"), .aging = QStringLiteral("a60p")},
         "q=Ram&aging=a60p&page=1&limit=20"},
        {{.q = QStringLiteral("98 00"), .aging = QStringLiteral("lent"), .page = 3, .limit = 5},
         "q=98%2000&aging=lent&page=3&limit=5"},
    };
    for (const auto &testCase : cases) {
        const CreditRepository::AccountQuery query = testCase.query;
        const CreditAccountListPage page =
            runTask(m_credit.fresh().dealerAccounts(QStringLiteral("d 1"), query));
        EXPECT_TRUE(page.hasMore);
        EXPECT_EQ(last().rawQuery, testCase.rawQuery);
    }
    m_server.on("GET", "/v2/dealers/d2/credit-accounts",
                ScriptedResponse::json(200, R"({"items": [{"balance": "5"}]})"));
    const CreditRepository::AccountQuery all;
    // One balance given as text fails the whole page. Skipping applies to elements that are not
    // objects, not to objects with bad numbers.
    EXPECT_THROW(runTask(m_credit.dealerAccounts(QStringLiteral("d2"), all)), ModelFormatError);
}

TEST_F(CreditRepositoryTest, IdsAreOneEncodedSegmentOfEveryPath)
{
    const QString dealer = QStringLiteral("d1");
    const QString account = QStringLiteral("a/1");
    // The id "a/1" is registered in encoded form. A bare slash would split it into two segments
    // and match none of these paths.
    m_server.on("GET", "/v2/dealers/d1/credit-accounts/a%2F1",
                ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    m_server.on("PATCH", "/v2/dealers/d1/credit-accounts/a%2F1",
                ScriptedResponse::json(200, kAccountAnswer));
    m_server.on("POST", "/v2/dealers/d1/credit-accounts/a%2F1/transactions",
                ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    m_server.on("GET", "/v2/me/credit/a%2F1",
                ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    m_server.on("POST", "/v2/me/credit/a%2F1/dispute", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/me/credit/a%2F1/settle-intent", ScriptedResponse::json(200, "{}"));

    EXPECT_EQ(runTask(m_credit.dealerAccountDetail(dealer, account)).account.id, account);
    EXPECT_EQ(runTask(m_credit.myAccountDetail(account)).account.id, account);

    // Clearing wins: with the flag set, the limit of 500 is ignored and null is sent. No limit
    // without the flag also sends null, so the key is present in all three cases.
    const struct
    {
        bool clearLimit;
        std::optional<qint64> limit;
        const char *body;
    } limits[] = {
        {false, 500, R"({"limitAmount":500})"},
        {false, std::nullopt, R"({"limitAmount":null})"},
        {true, 500, R"({"limitAmount":null})"},
    };
    for (const auto &testCase : limits) {
        // The 500 read back is the balance in the scripted answer and has nothing to do with the
        // limit being sent.
        EXPECT_EQ(
            runTask(m_credit.updateAccount(dealer, account, testCase.clearLimit, testCase.limit))
                .balance,
            500);
        EXPECT_EQ(last().body, testCase.body);
    }

    const QDateTime instant(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
    // Leaves deposit and time unset, and the body below then has no keys for them. The empty
    // cylinder list and the empty note are sent all the same.
    CreditRepository::Entry payment{
        .amount = 500,
        .idempotencyKey = CreditRepository::idempotencyKey(instant, QStringLiteral("-"), account),
        .kind = QStringLiteral("settlement"),
        .direction = QStringLiteral("received")};
    runTask(m_credit.addEntry(dealer, account, payment));
    // The key is the instant in UTC with milliseconds, the separator, then the plain account id.
    // Encoding applies to the path, not to the body.
    EXPECT_EQ(last().body,
              R"({"kind":"settlement","direction":"received","amount":500,"cylinders":[],)"
              R"("note":"","idempotencyKey":"2025-03-05T10:00:00.000Z-a/1"})");

    // Zero is a value here: amount 0 and deposit 0 are both sent, because the deposit has been
    // set. The time is midnight in Tokyo, nine hours ahead of UTC, so it goes out as 15:00 on the
    // day before.
    CreditRepository::Entry empties{
        .amount = 0,
        .cylinders = {{.qty = 3, .type = QStringLiteral("empty")}},
        .idempotencyKey = QStringLiteral("k"),
        .kind = QStringLiteral("settlement"),
        .direction = QStringLiteral("received"),
        .deposit = 0,
        .note = QStringLiteral("n"),
        .occurredAt = QDateTime(QDate(2025, 3, 5), QTime(0, 0), QTimeZone("Asia/Tokyo"))};
    runTask(m_credit.addEntry(dealer, account, empties));
    EXPECT_TRUE(sameJson(lastBody(), ordered_json::parse(R"({"kind": "settlement",
        "direction": "received", "amount": 0, "deposit": 0,
        "cylinders": [{"qty": 3, "type": "empty"}], "note": "n", "idempotencyKey": "k",
        "occurredAt": "2025-03-04T15:00:00.000Z"})")))
        << last().body.toStdString();

    // The dispute takes its key from the caller and sends it unchanged, which is what lets a retry
    // repeat the same one.
    runTask(m_credit.raiseDispute(account, QStringLiteral("key-1"), QStringLiteral("Wrong count")));
    EXPECT_EQ(last().body, R"({"note":"Wrong count","idempotencyKey":"key-1"})");
    runTask(m_credit.settleIntent(account, 1500));
    EXPECT_EQ(last().body, R"({"amount":1500})");
}

TEST_F(CreditRepositoryTest, OpeningAnAccountSendsNullsForWhatIsNotGiven)
{
    m_server.on("POST", "/v2/dealers/d1/credit-accounts",
                ScriptedResponse::json(200, kAccountAnswer));
    // The name is set but holds a null string, so it goes out as "". The address is not set and
    // its key is left out, whereas an unset limit and rate are sent as null.
    CreditRepository::NewAccount bare{.name = QString(), .phone = QStringLiteral("9800000000")};
    EXPECT_EQ(runTask(m_credit.openAccount(QStringLiteral("d1"), bare)).id, u"a/1");
    EXPECT_EQ(last().body, R"({"phone":"9800000000","name":"","limitAmount":null,"rate":null})");
    // The counterpart: here the name is unset and its key disappears, while the limit and rate
    // carry their numbers.
    CreditRepository::NewAccount full{.phone = QStringLiteral("98"),
                                      .address = QStringLiteral("Baneshwor"),
                                      .limitAmount = 5000,
                                      .rate = 1200};
    runTask(m_credit.openAccount(QStringLiteral("d1"), full));
    EXPECT_EQ(last().body,
              R"({"phone":"98","address":"Baneshwor","limitAmount":5000,"rate":1200})");
}

TEST_F(CreditRepositoryTest, TheCustomersAccountsFailOnANonObjectItem)
{
    // The second answer has a null after a good item. The good item does not save it, since the
    // whole read fails.
    m_server.onSequence("GET", "/v2/me/credit",
                        {ScriptedResponse::json(200, R"({"items": [{"id": "a1"}]})"),
                         ScriptedResponse::json(200, R"({"items": [{"id": "a1"}, null]})")});
    EXPECT_EQ(runTask(m_credit.fresh().myAccounts()).size(), 1u);
    EXPECT_THROW(runTask(m_credit.fresh().myAccounts()), ModelFormatError);
}

TEST_F(CreditRepositoryTest, TheStatementTokenGoesOnlyToTheApiHost)
{
    // A second server plays the other host, so its record shows exactly what a foreign address
    // receives.
    FakePlatformServer files;
    // The quoted comma and the Devanagari name check that the text comes back undivided and
    // decoded as UTF-8.
    const QByteArray csv = "name,phone,balance\n\"Ram, Shop\",9800000000,500\nसीता,98,0\n";
    files.on("GET", "/s/d1.csv", ScriptedResponse::json(200, csv));
    m_server.on("GET", "/v2/files/d1.csv", ScriptedResponse::json(200, csv));
    const QString elsewhere = files.baseUrl().toString() + QStringLiteral("/s/d1.csv");
    // The statement endpoint answers with a link to the other server and gives no expiry.
    m_server.on(
        "GET", "/v2/dealers/d1/credit-accounts/statement",
        ScriptedResponse::json(200, QByteArray(R"({"url": ")") + elsewhere.toUtf8() + R"("})"));

    const CreditStatementLink link = runTask(m_credit.statementLink(
        QStringLiteral("d1"), QStringLiteral("Ram"), QStringLiteral("a60p")));
    EXPECT_EQ(last().rawQuery, "q=Ram&aging=a60p");
    // The equality holds because the missing expiry is filled in from the fixture's clock, not
    // from the system's.
    EXPECT_EQ(link.expiresAt, m_clock.now()) << "no expiry: the link expires now";
    EXPECT_EQ(runTask(m_credit.fetchStatementCsv(link.url)), QString::fromUtf8(csv));
    ASSERT_EQ(files.requests().size(), 1);
    // The other host must not see the session's token.
    EXPECT_TRUE(files.requests().last().header("Authorization").isEmpty());

    // The same file served under the API's own address does get the bearer header, so the choice
    // depends on where the link points.
    const QString own = m_server.baseUrl().toString() + QStringLiteral("/v2/files/d1.csv");
    EXPECT_EQ(runTask(m_credit.fetchStatementCsv(own)), QString::fromUtf8(csv));
    EXPECT_EQ(last().header("Authorization"), "Bearer " + m_token.toUtf8());

    // Another host refusing the link is that link's failure, not the end of the session.
    files.on("GET", "/s/old.csv",
             ScriptedResponse::json(401, R"({"error": {"code": "statementLinkExpired"}})"));
    // Caught by hand, since the error's code has to be read as well. If the call returns normally,
    // ADD_FAILURE marks the test as failed.
    try {
        runTask(m_credit.fetchStatementCsv(files.baseUrl().toString() + "/s/old.csv"));
        ADD_FAILURE() << "a refused link answered";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"statementLinkExpired");
    }
    // A 401 from the API could lead to a token refresh or a sign-out. Coming from another host it
    // must cause neither, so no refresh is posted and the session stays.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/refresh"), 0);
    EXPECT_FALSE(signedOut());
}

}  // namespace
}  // namespace vorna::test
