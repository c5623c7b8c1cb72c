// The dealer's page of one credit account through its route, holder and repository against
// the fake server: the writes with their keys, Retry, pay later and a failed read after a
// write.
#include "features/credit/api/credit_account_ref.h"
#include "features/credit/dealer_credit_routes.h"
#include "features/credit/presentation/dealer/dealer_credit_account_detail_page.h"
#include "features/credit/presentation/dealer/dealer_transaction_row.h"
#include "features/credit/presentation/dealer/limit_amount_sheet.h"
#include "features/credit/presentation/dealer/record_amount_card.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

const char *const kDetailPath = "/v2/dealers/d1/credit-accounts/a%2F1";
const char *const kEntriesPath = "/v2/dealers/d1/credit-accounts/a%2F1/transactions";

QByteArray dealerDetail(const char *limit = "null")
{
    return QByteArray(R"({"account": {"id": "a/1", "name": "", "contactPhone": "9800000000",
        "balance": 1200, "rate": 1850, "limitAmount": )") +
           limit + R"(}, "transactions": [{"kind": "charge", "amount": 1850,
        "cylinders": [{"brandName": "Prima", "qty": 1}]}]})";
}

class DealerCreditPageTest : public AppFixture
{
protected:
    DealerCreditPageTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addDealerCreditRoutes(m_root->routes);
    }
    ~DealerCreditPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    DealerCreditAccountDetailPage *page() const
    {
        return qobject_cast<DealerCreditAccountDetailPage *>(m_root->navigator->currentPage());
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    // Opens the account as the counter sale's "Take back" does.
    bool openAccount()
    {
        m_root->open(
            kDealerCreditAccountDetailRoute.path(),
            CreditAccountRef{.dealerId = QStringLiteral("d1"), .accountId = QStringLiteral("a/1")});
        return waitFor([this] { return page() && page()->paymentCard(); });
    }
    const SnackPanel *snack() const { return currentSnackBar(m_root->navigator->currentPage()); }
    QList<QByteArray> bodiesOf(const char *method, const char *path) const
    {
        QList<QByteArray> bodies;
        for (const RecordedRequest &request : m_server.requests())
            if (request.method == method && request.path == path)
                bodies.push_back(request.body);
        return bodies;
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(DealerCreditPageTest, APaymentCarriesItsKeyAndRetrySendsTheSameOne)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    m_server.onSequence("POST", kEntriesPath,
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})")});
    ASSERT_TRUE(openAccount());
    EXPECT_EQ(page()->appBar()->title(), u"9800000000") << "no name: the phone";
    EXPECT_EQ(page()->list()->findChildren<DealerTransactionRow *>().size(), 1);

    RecordAmountCard *card = page()->paymentCard();
    for (const char *ignored : {"0", "-5", "12.5", "abc", ""}) {
        card->field()->setText(QString::fromLatin1(ignored));
        QTest::mouseClick(card->button(), Qt::LeftButton);
    }
    AppRootStandIn::settle();
    EXPECT_TRUE(bodiesOf("POST", kEntriesPath).empty());
    card->field()->setText(QStringLiteral(" 500 "));
    QTest::mouseClick(card->button(), Qt::LeftButton);
    EXPECT_TRUE(card->field()->text().isEmpty());
    EXPECT_FALSE(card->savedLine()->isHidden());
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->hasAction(); }));
    const QByteArray first = bodiesOf("POST", kEntriesPath).value(0);
    EXPECT_EQ(first, R"({"kind":"settlement","direction":"received","amount":500,"cylinders":[],)"
                     R"("note":"","idempotencyKey":"2026-01-01T00:00:00.000Z-a/1"})");

    m_clock.advance(std::chrono::seconds(30));
    SnackPanel *retry = currentSnackBar(page());
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->actionRect().center());
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", kDetailPath) >= 2; }));
    const QList<QByteArray> sent = bodiesOf("POST", kEntriesPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1], first) << "the retry sends the same entry with the same key";
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->message() == u"Payment recorded"; }));
}

TEST_F(DealerCreditPageTest, ReturnedEmptiesAreOneLineWithoutABrand)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    m_server.on("POST", kEntriesPath, ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    ASSERT_TRUE(openAccount());
    page()->emptiesCard()->field()->setText(QStringLiteral("3"));
    QTest::mouseClick(page()->emptiesCard()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !bodiesOf("POST", kEntriesPath).empty(); }));
    const ordered_json body = ordered_json::parse(bodiesOf("POST", kEntriesPath)[0].toStdString());
    EXPECT_TRUE(
        sameJson(body["cylinders"], ordered_json::parse(R"([{"qty": 3, "type": "empty"}])")));
    EXPECT_EQ(body["kind"], "settlement");
    EXPECT_EQ(body["direction"], "received");
    EXPECT_EQ(body["amount"], 0);
}

TEST_F(DealerCreditPageTest, PayLaterTakesALimitAndOffClearsIt)
{
    m_server.onSequence("GET", kDetailPath,
                        {ScriptedResponse::json(200, dealerDetail()),
                         ScriptedResponse::json(200, dealerDetail("500")),
                         ScriptedResponse::json(200, dealerDetail())});
    m_server.on("PATCH", kDetailPath, ScriptedResponse::json(200, R"({"id": "a/1"})"));
    ASSERT_TRUE(openAccount());
    EXPECT_FALSE(page()->payLaterSwitch()->value());

    // Cancelled: nothing is sent and the switch stays off.
    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<LimitAmountSheet>() != nullptr; }));
    QTest::mouseClick(openSheet<LimitAmountSheet>()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !page()->payLaterSwitch()->value(); }));
    EXPECT_EQ(m_server.requestCount("PATCH", kDetailPath), 0);

    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<LimitAmountSheet>() != nullptr; }));
    LimitAmountSheet *sheet = openSheet<LimitAmountSheet>();
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(openSheet<LimitAmountSheet>(), sheet) << "a blank limit keeps the sheet";
    sheet->field()->setText(QStringLiteral("500"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([this] { return page()->payLaterSwitch() && page()->payLaterSwitch()->value(); }));
    EXPECT_EQ(bodiesOf("PATCH", kDetailPath).value(0), R"({"limitAmount":500})");

    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return bodiesOf("PATCH", kDetailPath).size() == 2; }));
    EXPECT_EQ(bodiesOf("PATCH", kDetailPath)[1], R"({"limitAmount":null})");
}

TEST_F(DealerCreditPageTest, AFailedReadAfterAWriteKeepsTheAccountShown)
{
    m_server.onSequence(
        "GET", kDetailPath,
        {ScriptedResponse::json(200, dealerDetail()),
         ScriptedResponse::json(503, R"({"error": {"code": "serviceUnavailable"}})")});
    m_server.on("POST", kEntriesPath, ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    ASSERT_TRUE(openAccount());
    page()->paymentCard()->field()->setText(QStringLiteral("500"));
    QTest::mouseClick(page()->paymentCard()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", kDetailPath) == 2; }));
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->type() == SnackType::error; }));
    EXPECT_FALSE(page()->stateView()->error().has_value());
    EXPECT_NE(page()->paymentCard(), nullptr);
    EXPECT_EQ(page()->appBar()->title(), u"9800000000");
}

TEST_F(DealerCreditPageTest, TheStatementOfTheAccountIsWrittenUnderItsPhone)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    m_server.on("GET", "/v2/dealers/d1/credit-accounts/statement",
                ScriptedResponse::json(200, R"({"url": "/files/s.csv"})"));
    m_server.on("GET", "/v2/files/s.csv", ScriptedResponse::json(200, "a,b\r\n1,2\r\n"));
    const QString file =
        QDir(QDir::tempPath()).filePath(QStringLiteral("vorna-statement-9800000000.csv"));
    QFile::remove(file);
    ASSERT_TRUE(openAccount());
    ASSERT_FALSE(page()->exportButton()->isHidden());
    QTest::mouseClick(page()->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", "/v2/files/s.csv") == 1; }));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(file); }));
    EXPECT_EQ(m_server.requests().at(m_server.requests().size() - 2).rawQuery, "q=9800000000");
    QFile::remove(file);
}

TEST_F(DealerCreditPageTest, AnAccountThatCannotBeReadShowsTheErrorCard)
{
    m_server.on("GET", kDetailPath,
                ScriptedResponse::json(404, R"({"error": {"code": "creditAccountNotFound"}})"));
    m_root->open(
        kDealerCreditAccountDetailRoute.path(),
        CreditAccountRef{.dealerId = QStringLiteral("d1"), .accountId = QStringLiteral("a/1")});
    ASSERT_TRUE(waitFor([this] { return page() && page()->stateView()->error().has_value(); }));
    EXPECT_EQ(*page()->stateView()->error(), u"This credit account could not be found.");
    EXPECT_EQ(page()->appBar()->title(), u"Customer accounts");
}

}  // namespace
}  // namespace vorna::test
