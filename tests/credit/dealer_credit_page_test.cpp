// The dealer's page of one credit account through its route, holder and repository against
// the fake server: the writes with their keys, Retry, pay later and a failed read after a
// write.
#include "features/credit/api/credit_account_ref.h"
#include "features/credit/dealer_credit_routes.h"
#include "features/credit/domain/credit_reminder.h"
#include "features/credit/presentation/dealer/credit_entry_sheet.h"
#include "features/credit/presentation/dealer/dealer_credit_account_detail_page.h"
#include "features/credit/presentation/dealer/lend_cylinders_sheet.h"
#include "features/credit/presentation/dealer/lent_cylinders_card.h"
#include "features/credit/presentation/dealer/send_invoice_card.h"
#include "features/credit/presentation/widgets/credit_balance_grid.h"
#include "features/credit/presentation/dealer/limit_amount_sheet.h"
#include "features/credit/presentation/dealer/record_amount_card.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/theme/app_theme.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "fake_platform_channel.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <vorna/channel_names.h>

#include <QDir>
#include <QAccessible>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// A document whatever the order of its keys.
nlohmann::json anyOrder(const ordered_json &document)
{
    // nlohmann::json keeps object keys sorted while ordered_json keeps them as inserted, so
    // reparsing the dump makes two objects compare equal whatever their key order. The order of
    // array elements still counts.
    return nlohmann::json::parse(document.dump());
}
nlohmann::json anyOrder(const char *document)
{
    return nlohmann::json::parse(document);
}

// Presses a control as the accessibility tree does.
void press(KitWidget *control)
{
    control->accessiblePress();
}

// Clears the field and then sends real key events to the inner QLineEdit. QLineEdit emits
// textEdited for keys but not for setText, so use this where a test depends on the user having
// typed, and setText where only the content matters.
void type(CusTextForm *field, const QString &text)
{
    field->setText(QString());
    QTest::keyClicks(field->findChild<QLineEdit *>(), text);
}

// The account id a/1 holds a slash on purpose: it has to travel as %2F, or the path would gain a
// segment.
const char *const kDetailPath = "/v2/dealers/d1/credit-accounts/a%2F1";
const char *const kEntriesPath = "/v2/dealers/d1/credit-accounts/a%2F1/transactions";

// The limit is pasted in as raw JSON, so pass "null" or "500" without inner quotes. The blank name
// makes the page fall back on the phone number.
QByteArray dealerDetail(const char *limit = "null")
{
    return QByteArray(R"({"account": {"id": "a/1", "name": "", "contactPhone": "9800000000",
        "balance": 1200, "rate": 1850, "limitAmount": )") +
           limit + R"(}, "transactions": [{"kind": "charge", "amount": 1850,
        "cylinders": [{"brandName": "Prima", "qty": 1}]}]})";
}

// Each test scripts the server's answers first and then opens the page, because opening it already
// sends the first read. The page is driven through its own widgets, and the outcome is checked
// both on screen and in the requests the server recorded.
class DealerCreditPageTest : public AppFixture
{
protected:
    DealerCreditPageTest()
    {
        // The token lasts one hour from the fixture's clock, so a test that advances the clock has
        // to stay within that hour or it will hold an expired session.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addDealerCreditRoutes(m_root->routes);
    }
    ~DealerCreditPageTest() override
    {
        // The root is reset here rather than left to member destruction so that settle() runs
        // after the widgets are gone but while the base fixture, with its server and clock, still
        // exists.
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Looked up afresh on each call, and null while the current page is of another type, so
    // waiting code has to test it before using it.
    DealerCreditAccountDetailPage *page() const
    {
        return qobject_cast<DealerCreditAccountDetailPage *>(m_root->navigator->currentPage());
    }
    // Waits up to 400 turns of 5 ms, about two seconds, while events keep running. The condition
    // is evaluated once more at the end, so it may be called again after it has held and must have
    // no side effects.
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
        // Success means the payment card exists, which takes a first read that brings an account.
        // A test of a failing first read opens the route itself and waits for something else.
        return waitFor([this] { return page() && page()->paymentCard(); });
    }
    // Null when the current page shows no snack bar, hence the check before each use inside a
    // wait.
    const SnackPanel *snack() const { return currentSnackBar(m_root->navigator->currentPage()); }
    // Bodies come back in the order the server recorded them, so index 0 is the first attempt. The
    // method is matched as well because the detail path serves both GET and PATCH.
    QList<QByteArray> bodiesOf(const char *method, const char *path) const
    {
        QList<QByteArray> bodies;
        for (const RecordedRequest &request : m_server.requests())
            if (request.method == method && request.path == path)
                bodies.push_back(request.body);
        return bodies;
    }

    // Built after the AppFixture base and before the constructor body, which needs it to register
    // the routes.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(DealerCreditPageTest, APaymentCarriesItsKeyAndRetrySendsTheSameOne)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    // One answer for each expected POST: the failed first attempt, its retry, and the later
    // separate payment.
    m_server.onSequence("POST", kEntriesPath,
                        {ScriptedResponse::json(503, R"({"error": {"code": "serviceUnavailable"}})"),
                         ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"),
                         ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})")});
    ASSERT_TRUE(openAccount());
    EXPECT_EQ(page()->appBar()->title(), u"9800000000") << "no name: the phone";
    ASSERT_NE(page()->ledger()->rowsModel(), nullptr);
    EXPECT_EQ(page()->ledger()->rowsModel()->rowCount(), 1);

    // The pointer is held across the retry and the read that follows; the check that page() still
    // returns the same card is what allows its further use below.
    RecordAmountCard *card = page()->paymentCard();
    for (const char *ignored : {"0", "-5", "12.5", "abc", ""}) {
        card->field()->setText(QString::fromLatin1(ignored));
        QTest::mouseClick(card->button(), Qt::LeftButton);
    }
    // Events are given time to run before the absence is checked; otherwise an empty list could
    // just mean that a request had not left yet.
    AppRootStandIn::settle();
    EXPECT_TRUE(bodiesOf("POST", kEntriesPath).empty());

    // Two quick presses post once; a lost answer keeps the amount and confirms nothing.
    card->field()->setText(QStringLiteral(" 500 "));
    // The second click arrives while the first request is still in flight, and exactly one body
    // must come of the two.
    QTest::mouseClick(card->button(), Qt::LeftButton);
    QTest::mouseClick(card->button(), Qt::LeftButton);
    EXPECT_TRUE(card->busy());
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->hasAction(); }));
    EXPECT_FALSE(card->busy());
    // The field keeps the text just as entered, spaces included, although the body carries the
    // plain number 500.
    EXPECT_EQ(card->field()->text(), u" 500 ");
    EXPECT_TRUE(card->savedLine()->isHidden());
    ASSERT_EQ(bodiesOf("POST", kEntriesPath).size(), 1);
    const QByteArray first = bodiesOf("POST", kEntriesPath).value(0);
    // The key joins the clock's time at the press with the account id. The body is compared as
    // exact text, so the order of its fields is part of the check.
    EXPECT_EQ(first, R"({"kind":"settlement","direction":"received","amount":500,"cylinders":[],)"
                     R"("note":"","idempotencyKey":"2026-01-01T00:00:00.000Z-a/1"})");

    // With the clock moved on, a freshly made key would read 00:00:30, so equal bodies prove that
    // the first key was reused.
    m_clock.advance(std::chrono::seconds(30));
    SnackPanel *retry = currentSnackBar(page());
    // The action is a region of the panel, so the click is sent to the panel itself at the centre
    // of that rectangle.
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->actionRect().center());
    // The second GET is the read that follows a successful write, so by then the retried POST has
    // been recorded.
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", kDetailPath) >= 2; }));
    QList<QByteArray> sent = bodiesOf("POST", kEntriesPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1], first) << "the retry sends the same entry with the same key";
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->message() == u"Payment recorded"; }));
    EXPECT_EQ(page()->paymentCard(), card) << "the card stays through the read after the write";
    EXPECT_TRUE(card->field()->text().isEmpty());
    EXPECT_FALSE(card->savedLine()->isHidden());

    // The next payment, of the same amount, is a new entry with a new key.
    m_clock.advance(std::chrono::seconds(30));
    // Real keys are used here because the confirmation has to react to the user's typing.
    type(card->field(), QStringLiteral("500"));
    EXPECT_TRUE(card->savedLine()->isHidden()) << "typing again clears the confirmation";
    QTest::mouseClick(card->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return bodiesOf("POST", kEntriesPath).size() == 3; }));
    const ordered_json next = ordered_json::parse(bodiesOf("POST", kEntriesPath)[2].toStdString());
    // Two advances of 30 seconds put the clock at 00:01:00. A reused key would still say 00:00:00,
    // and the server could then take a second payment of 500 for a repeat of the first.
    EXPECT_EQ(next["idempotencyKey"], "2026-01-01T00:01:00.000Z-a/1");
}

// Here the dealer presses the card's own button again instead of Retry. The first answer may have
// been lost after the server had stored the payment, so the unchanged amount must go out under the
// old key.
TEST_F(DealerCreditPageTest, APaymentPressedAgainAfterAFailureKeepsItsKey)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    m_server.onSequence("POST", kEntriesPath,
                        {ScriptedResponse::json(503, "{}"),
                         ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})")});
    ASSERT_TRUE(openAccount());
    RecordAmountCard *card = page()->paymentCard();
    card->field()->setText(QStringLiteral("500"));
    QTest::mouseClick(card->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->hasAction(); }));
    // A new key would carry 00:02:00, which makes the comparison of whole bodies below meaningful.
    m_clock.advance(std::chrono::minutes(2));
    QTest::mouseClick(card->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return bodiesOf("POST", kEntriesPath).size() == 2; }));
    const QList<QByteArray> sent = bodiesOf("POST", kEntriesPath);
    EXPECT_EQ(sent[0], sent[1]) << "the same amount again is the same payment";
}

// Empties go through the same entries path as a payment, as a received settlement with amount 0.
// The count stands only in the cylinder line, which has a type but no brandId.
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
    // Three reads are expected: the opening, the one after the limit is set and the one after it
    // is cleared. The cancelled sheet must not use up an answer, or the later ones would no longer
    // match their steps.
    m_server.onSequence("GET", kDetailPath,
                        {ScriptedResponse::json(200, dealerDetail()),
                         ScriptedResponse::json(200, dealerDetail("500")),
                         ScriptedResponse::json(200, dealerDetail())});
    m_server.on("PATCH", kDetailPath, ScriptedResponse::json(200, R"({"id": "a/1"})"));
    ASSERT_TRUE(openAccount());
    EXPECT_FALSE(page()->payLaterSwitch()->value());

    // Cancelled: nothing is sent and the switch stays off.
    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    // The sheet opens some time after the click, so it is awaited before any of its buttons is
    // touched.
    ASSERT_TRUE(waitFor([] { return openSheet<LimitAmountSheet>() != nullptr; }));
    QTest::mouseClick(openSheet<LimitAmountSheet>()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !page()->payLaterSwitch()->value(); }));
    EXPECT_EQ(m_server.requestCount("PATCH", kDetailPath), 0);

    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<LimitAmountSheet>() != nullptr; }));
    LimitAmountSheet *sheet = openSheet<LimitAmountSheet>();
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Lets a sheet that was wrongly closing finish doing so, so that the pointer comparison below
    // can tell that it stayed.
    AppRootStandIn::settle();
    EXPECT_EQ(openSheet<LimitAmountSheet>(), sheet) << "a blank limit keeps the sheet";
    sheet->field()->setText(QStringLiteral("500"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The second scripted read carries the limit 500, so a switch that is on agrees with the
    // account as the server now returns it.
    ASSERT_TRUE(
        waitFor([this] { return page()->payLaterSwitch() && page()->payLaterSwitch()->value(); }));
    EXPECT_EQ(bodiesOf("PATCH", kDetailPath).value(0), R"({"limitAmount":500})");

    QTest::mouseClick(page()->payLaterSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return bodiesOf("PATCH", kDetailPath).size() == 2; }));
    // Clearing sends an explicit null. Leaving the key out of a PATCH would normally mean leaving
    // the limit unchanged.
    EXPECT_EQ(bodiesOf("PATCH", kDetailPath)[1], R"({"limitAmount":null})");
}

// The payment itself succeeds and only the refresh fails. The error therefore belongs in a snack
// over the account already loaded; replacing the page with an error card would hide the account
// and suggest that the payment was lost.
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
    // Two reads are the opening and the refresh. Waiting for the second first ties the error snack
    // to the refresh and not to the POST.
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", kDetailPath) == 2; }));
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->type() == SnackType::error; }));
    // The state view is what carries a failed first read, as in the 404 test below, so it has to
    // stay without an error here.
    EXPECT_FALSE(page()->stateView()->error().has_value());
    EXPECT_NE(page()->paymentCard(), nullptr);
    EXPECT_EQ(page()->appBar()->title(), u"9800000000");
}

// The export takes two requests: the statement endpoint answers with a url, and the file is then
// fetched from that url under /v2 and written to the temporary directory.
TEST_F(DealerCreditPageTest, TheStatementOfTheAccountIsWrittenUnderItsPhone)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, dealerDetail()));
    m_server.on("GET", "/v2/dealers/d1/credit-accounts/statement",
                ScriptedResponse::json(200, R"({"url": "/files/s.csv"})"));
    m_server.on("GET", "/v2/files/s.csv", ScriptedResponse::json(200, "a,b\r\n1,2\r\n"));
    const QString file =
        QDir(QDir::tempPath()).filePath(QStringLiteral("vorna-statement-9800000000.csv"));
    // A file left by an earlier run would satisfy the wait for its existence before anything had
    // been written.
    QFile::remove(file);
    ASSERT_TRUE(openAccount());
    ASSERT_FALSE(page()->exportButton()->isHidden());
    QTest::mouseClick(page()->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", "/v2/files/s.csv") == 1; }));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(file); }));
    // The download is the last request and the statement request the one before it, so this index
    // holds only while nothing else is requested after the export. The phone in the query limits
    // the statement to this account.
    EXPECT_EQ(m_server.requests().at(m_server.requests().size() - 2).rawQuery, "q=9800000000");
    QFile::remove(file);
}

TEST_F(DealerCreditPageTest, AnAccountThatCannotBeReadShowsTheErrorCard)
{
    m_server.on("GET", kDetailPath,
                ScriptedResponse::json(404, R"({"error": {"code": "creditAccountNotFound"}})"));
    // Opened by hand because openAccount() waits for the payment card, while this test waits for
    // the error.
    m_root->open(
        kDealerCreditAccountDetailRoute.path(),
        CreditAccountRef{.dealerId = QStringLiteral("d1"), .accountId = QStringLiteral("a/1")});
    ASSERT_TRUE(waitFor([this] { return page() && page()->stateView()->error().has_value(); }));
    EXPECT_EQ(*page()->stateView()->error(), u"This credit account could not be found.");
    // With no account read there is neither a name nor a phone for the title, so the general one
    // is shown.
    EXPECT_EQ(page()->appBar()->title(), u"Customer accounts");
}


const char *const kStockPath = "/v2/dealers/d1/stock";

// Follows an entry from the stock read through suggestion, validation and a failed save to the
// retry. The order matters: the quantity typed for the suggestion is overwritten before the save,
// so the posted body reflects only the later values.
TEST_F(DealerCreditPageTest, TheEntrySheetOffersTheStockBrandsAndPostsItsAnswerOnce)
{
    // The odd rate of 1501 makes half a cylinder come to 750.5, so the rounding becomes visible.
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, QByteArray(R"({"account":
        {"id": "a/1", "name": "Sita", "contactPhone": "9800000000", "rate": 1501}})")));
    // The brands come from the balances and keep their order. Those without a "full" count are
    // still offered; only the \"other\" entry is left out.
    m_server.on("GET", kStockPath, ScriptedResponse::json(200, R"({"items": [], "balances": [
        {"brandId": "b1", "brandName": "Prima", "full": 4}, {"brandId": "other", "brandName": "x"},
        {"brandId": "b2", "brandName": "Suvidha"}, {"brandId": "b3", "brandName": "Nepal"},
        {"brandId": "b4", "brandName": "Everest"}]})"));
    m_server.onSequence("POST", kEntriesPath,
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})")});
    ASSERT_TRUE(openAccount());
    ASSERT_FALSE(page()->addEntryButton()->isHidden());
    QTest::mouseClick(page()->addEntryButton(), Qt::LeftButton);
    // The sheet appears before its brands do, so the wait also covers the stock answer; reading
    // brandIds() earlier could find them missing.
    ASSERT_TRUE(waitFor([] {
        return openSheet<CreditEntrySheet>() && !openSheet<CreditEntrySheet>()->loading();
    }));
    CreditEntrySheet *sheet = openSheet<CreditEntrySheet>();
    EXPECT_EQ(sheet->brandIds(), (QStringList{"b1", "b2", "b3", "b4"})) << "no \"other\"";
    // Only the balances are used, and the items may be empty as they are here, so asking for one
    // page of one item is enough.
    EXPECT_EQ(m_server.requests().last().rawQuery, "page=1&limit=1");

    // The suggestion: rate 1,501, half, 1 cylinder gives Rs 751 (750.5 rounded up).
    EXPECT_EQ(sheet->suggestionButton(), nullptr);
    // Chip 1 is the half cylinder, as the suggested 751 shows; chip 0 is the full one, as the
    // posted type shows.
    press(sheet->typeChip(1));
    type(sheet->quantityField("b1"), QStringLiteral("1"));
    EXPECT_EQ(sheet->suggestedAmount(), 751);
    ASSERT_NE(sheet->suggestionButton(), nullptr);
    press(sheet->receivedButton());
    EXPECT_EQ(sheet->suggestionButton(), nullptr) << "nothing is suggested for received";
    // Goes back to sent and full, the direction and type that the posted body is checked for
    // further down.
    press(sheet->sendButton());
    press(sheet->typeChip(0));

    // An amount is required even though a quantity is already entered. Fractions, signs, zero and
    // letters are refused alike, and the ASSERT on the sheet stops the test before it uses a sheet
    // that has closed.
    for (const char *refused : {"0", "-5", "12.5", "abc", ""}) {
        sheet->amountField()->setText(QString::fromLatin1(refused));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        ASSERT_EQ(openSheet<CreditEntrySheet>(), sheet) << refused;
        EXPECT_EQ(sheet->errorText(), u"Enter an amount.");
    }
    // One text for each brand in order. Only \"2\" makes a cylinder line; blank, zero and a
    // non-number drop their brand without an error, which is why the body below lists b1 alone.
    const QString typed[] = {"2", "", "0", "x"};
    for (int index = 0; index < 4; ++index)
        sheet->quantityField(sheet->brandIds()[index])->setText(typed[index]);
    // The spaces around the amount and the remark are there to be trimmed: the body carries 250 as
    // a number and \"two fulls\".
    sheet->amountField()->setText(QStringLiteral(" 250 "));
    sheet->remarkField()->setText(QStringLiteral(" two fulls "));
    // The day lies in the year before the fixture's clock, so occurredAt and the key, which takes
    // the time of the save, differ clearly in the body.
    sheet->pickDay(QDate(2025, 12, 30));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->hasAction(); }));
    const QList<QByteArray> first = bodiesOf("POST", kEntriesPath);
    ASSERT_EQ(first.size(), 1);
    const ordered_json body = ordered_json::parse(first[0].toStdString());
    EXPECT_EQ(body["kind"], "charge");
    EXPECT_EQ(body["direction"], "send");
    EXPECT_EQ(body["amount"], 250);
    EXPECT_EQ(body["note"], "two fulls");
    EXPECT_EQ(anyOrder(body["cylinders"]), anyOrder(R"([{"brandId":"b1","type":"full","qty":2}])"));
    EXPECT_EQ(body["occurredAt"], "2025-12-29T18:15:00.000Z") << "Nepal's midnight of the day";
    EXPECT_EQ(body["idempotencyKey"], "2026-01-01T00:00:00.000Z-a/1");

    // An entry rebuilt a minute later would have a key with 00:01:00, so the comparison of the two
    // bodies shows that the stored one was sent again.
    m_clock.advance(std::chrono::minutes(1));
    SnackPanel *retry = currentSnackBar(page());
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->actionRect().center());
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->message() == u"Entry saved"; }));
    EXPECT_EQ(bodiesOf("POST", kEntriesPath).value(1), first[0]) << "Retry resends it, key and all";
}

// The numbers keep two deposit rates apart. Held now is 2000 for 4 cylinders, 500 each, which
// taking back uses; the last lend took 3000 for 2, 1500 each, which lending uses. The second brand
// has none out and so must not be offered for return.
QByteArray lentDetail()
{
    return R"({"account": {"id": "a/1", "name": "Sita", "contactPhone": "9800000000",
        "rate": 1850, "lentOut": 4, "depositHeld": 2000, "lentSince": "2025-12-01T00:00:00Z"},
        "lent": [{"brandId": "b1", "brandName": "Prima", "out": 4},
                 {"brandId": "b2", "brandName": "Suvidha", "out": 0}],
        "transactions": [{"kind": "lend", "amount": 0, "deposit": 3000, "cylQty": 2,
                          "cylinders": [{"brandName": "Prima", "qty": 2}]}]})";
}

TEST_F(DealerCreditPageTest, TakingBackSuggestsTheDepositShareAndRefusesMoreThanIsHeld)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, lentDetail()));
    // The server refuses the return even though the sheet accepts it, so the last part can check
    // that this error code becomes a message the dealer understands.
    m_server.on("POST", kEntriesPath,
                ScriptedResponse::json(422, R"({"error": {"code": "depositRefundExceedsHeld"}})"));
    ASSERT_TRUE(openAccount());
    LentCylindersCard *card = page()->lentCard();
    ASSERT_NE(card->takeBackButton(), nullptr);
    ASSERT_NE(card->daysLine(), nullptr);
    // The clock stands at 1 January 2026 and lentSince is 1 December 2025, which makes 31 days,
    // the first count past the 30 after which the line turns to the danger colour.
    EXPECT_EQ(card->daysLine()->text(), u"Out for 31 days");
    EXPECT_EQ(card->daysLine()->style().color, VornaTheme::of(card).danger) << "past 30 days";
    QTest::mouseClick(card->takeBackButton(), Qt::LeftButton);
    // No wait for loading here: the brands to take back come from the account already read, and
    // the test scripts no stock answer.
    ASSERT_TRUE(waitFor([] { return openSheet<LendCylindersSheet>() != nullptr; }));
    LendCylindersSheet *sheet = openSheet<LendCylindersSheet>();
    ASSERT_EQ(sheet->options().size(), 1u) << "only the brands out";
    EXPECT_EQ(sheet->objectName(), QString());
    EXPECT_NE(sheet->findChild<CusTextForm *>(QStringLiteral("lendDepositField")), nullptr);

    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->errorText(), u"Enter how many cylinders.");
    // Adding a cylinder clears the error and fills in the deposit by itself: 2000 × 1 / 4 = 500.
    press(sheet->plusButton("b1"));
    EXPECT_TRUE(sheet->errorText().isEmpty());
    EXPECT_EQ(sheet->depositField()->text(), u"500") << "1 of 4 on Rs 2,000";
    // Five more taps would make 6, but the count stops at the 4 that are out, and the plus button
    // then loses its action.
    for (int tap = 0; tap < 5; ++tap)
        press(sheet->plusButton("b1"));
    EXPECT_EQ(sheet->quantity("b1"), 4) << "no more than is out";
    EXPECT_FALSE(sheet->plusButton("b1")->hasAction());
    // Three steps down leave 1 cylinder, the starting point for the refused deposits and the next
    // plus.
    press(sheet->minusButton("b1"));
    press(sheet->minusButton("b1"));
    press(sheet->minusButton("b1"));

    // The first three are not plain whole amounts. The last one is, but it exceeds the 2000 held,
    // so the sheet stops it before any request is made.
    for (const char *refused : {"1,500", "-5", "12.5", "2500"}) {
        type(sheet->depositField(), QString::fromLatin1(refused));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        ASSERT_EQ(openSheet<LendCylindersSheet>(), sheet) << refused;
        EXPECT_FALSE(sheet->errorText().isEmpty()) << refused;
    }
    // With 2 cylinders the suggestion would be 1000. The deposit the dealer typed must survive a
    // change of quantity, even one that was refused.
    press(sheet->plusButton("b1"));
    EXPECT_EQ(sheet->depositField()->text(), u"2500") << "a typed deposit stays";
    // Emptying the field must not bring the suggestion back: the body below sends 0 and not 1000.
    sheet->depositField()->setText(QString());
    // Chip 1 marks the cylinders as returned full, which is the type found in the posted line.
    press(sheet->returnChip(1));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->hasAction(); }));
    EXPECT_EQ(snack()->message(), u"That's more than the deposit you're holding for this customer.");
    const ordered_json body =
        ordered_json::parse(bodiesOf("POST", kEntriesPath).value(0).toStdString());
    EXPECT_EQ(body["kind"], "lend_return");
    EXPECT_EQ(body["deposit"], 0) << "blank is 0";
    EXPECT_EQ(body["amount"], 0);
    EXPECT_EQ(anyOrder(body["cylinders"]), anyOrder(R"([{"brandId":"b1","qty":2,"type":"full"}])"));
}

// Lending differs from taking back in three ways: the brands come from the stock read, the
// quantity has no upper bound, and gas can be charged along with the deposit.
TEST_F(DealerCreditPageTest, LendingOffersTheStockBrandsAndSuggestsDepositAndGas)
{
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, lentDetail()));
    // Only one full Prima is in stock, yet two are lent below, so the stock supplies the brands
    // and does not limit the count.
    m_server.on("GET", kStockPath, ScriptedResponse::json(200, R"({"balances": [
        {"brandId": "b1", "brandName": "Prima", "full": 1}, {"brandId": "other"}]})"));
    m_server.on("POST", kEntriesPath, ScriptedResponse::json(200, R"({"account": {"id": "a/1"}})"));
    ASSERT_TRUE(openAccount());
    QTest::mouseClick(page()->lentCard()->lendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] {
        return openSheet<LendCylindersSheet>() && !openSheet<LendCylindersSheet>()->loading();
    }));
    LendCylindersSheet *sheet = openSheet<LendCylindersSheet>();
    ASSERT_EQ(sheet->options().size(), 1u);
    for (int tap = 0; tap < 2; ++tap)
        press(sheet->plusButton("b1"));
    EXPECT_TRUE(sheet->plusButton("b1")->hasAction()) << "lending has no bound";
    // The last lend took 3000 for 2 cylinders, so 1500 each, and 2 × 1500 gives 3000 again.
    EXPECT_EQ(sheet->depositField()->text(), u"3000") << "the last lend took 1,500 a cylinder";
    ASSERT_NE(sheet->gasSuggestionButton(), nullptr);
    // The gas amount is only offered, unlike the deposit, and enters the field when pressed: 2 ×
    // the rate of 1850 = 3700.
    press(sheet->gasSuggestionButton());
    EXPECT_EQ(sheet->gasField()->text(), u"3700");
    // An amount with a thousands separator is refused and the sheet stays open, so the same sheet
    // can be corrected and saved.
    sheet->gasField()->setText(QStringLiteral("1,500"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->errorText(), u"Enter a valid amount");
    sheet->gasField()->setText(QStringLiteral("3700"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return snack() && snack()->message() == u"Entry saved"; }));
    const ordered_json body =
        ordered_json::parse(bodiesOf("POST", kEntriesPath).value(0).toStdString());
    EXPECT_EQ(body["kind"], "lend");
    EXPECT_EQ(body["direction"], "send");
    EXPECT_EQ(body["deposit"], 3000);
    EXPECT_EQ(body["amount"], 3700);
    // A lend line carries just the brand and the quantity, without the type that a return line
    // has.
    EXPECT_TRUE(sameJson(body["cylinders"], ordered_json::parse(R"([{"brandId":"b1","qty":2}])")));
}

// Each ledger row is one text built from the date, kind, cylinders, amount and note. The four
// entries cover a zero amount, a blank brand, missing cylinders and an entry with almost nothing.
TEST_F(DealerCreditPageTest, TheCardsAndTheLedgerRowsSayWhatTheAccountHolds)
{
    // Quantities and deposits lose their sign in a row, so -2 reads as 2 and -1000 as Rs 1,000,
    // while a settlement keeps its minus. The times are shown in Nepal's zone: 04:15 UTC plus 5:45
    // is 10:00.
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, QByteArray(R"({"account":
        {"id": "a/1", "name": "Sita", "contactPhone": "9800000000", "balance": 7000,
         "limitAmount": 5000},
        "transactions": [
          {"kind": "lend_return", "amount": 0, "deposit": -1000, "occurredAt": "2025-03-05T04:15:00Z",
           "cylinders": [{"brandName": "Prima", "type": "empty", "qty": -2}]},
          {"kind": "settlement", "amount": -500, "occurredAt": "2025-03-04T04:15:00Z",
           "cylinders": [{"brandName": "", "type": "half", "qty": 1}]},
          {"kind": "charge", "amount": 500, "note": "two", "occurredAt": "2025-03-03T04:15:00Z"},
          {"kind": "dispute", "note": "", "occurredAt": "2025-03-02T04:15:00Z"}]})")));
    ASSERT_TRUE(openAccount());
    const QAbstractItemModel *rows = page()->ledger()->rowsModel();
    ASSERT_EQ(rows->rowCount(), 4);
    // Column 0's display text is the complete row, so the model alone is enough to check the
    // wording.
    const auto row = [rows](int index) { return rows->index(index, 0).data().toString(); };
    EXPECT_EQ(row(0), u"Mar 5, 2025 10:00, Returned, Empty, Prima 2, —, Deposit Rs 1,000");
    EXPECT_EQ(row(1), u"Mar 4, 2025 10:00, Received from customer, Half, — 1, Rs -500");
    EXPECT_EQ(row(2), u"Mar 3, 2025 10:00, Sent to customer, —, +Rs 500, two");
    EXPECT_EQ(row(3), u"Mar 2, 2025 10:00, Raise a dispute");
    // Gathers each KitText below the page's list, so the checks that follow look for a text
    // without depending on which card holds it.
    const QStringList texts = [this] {
        QStringList shown;
        for (const KitText *text : page()->list()->findChildren<KitText *>())
            shown << text->text();
        return shown;
    }();
    EXPECT_TRUE(texts.contains(u"-")) << "no rate";
    // A balance of 7000 is already over the limit of 5000; what is left stops at Rs 0 and does not
    // show -2,000.
    EXPECT_TRUE(texts.contains(u"Credit limit: Rs 5,000 · Rs 0 left")) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Balance due"));
    EXPECT_TRUE(page()->payLaterSwitch()->value());
}

// A negative balance is money held for the customer and is shown without its sign under its own
// caption. A balance of exactly 0 takes the same caption, which the second case pins down.
TEST_F(DealerCreditPageTest, AnAccountInCreditShowsWhatIsHeldForTheCustomer)
{
    const struct
    {
        const char *balance;
        const char *shown;
    } cases[] = {{"-500", "Rs 500"}, {"0", "Rs 0"}};
    // The answers are built from the same table and in the same order as the loop below, so each
    // opening meets the balance it checks.
    std::vector<ScriptedResponse> answers;
    for (const auto &c : cases)
        answers.push_back(ScriptedResponse::json(
            200, QByteArray(R"({"account": {"id": "a/1", "contactPhone": "9800000000", "rate": 0,
                "cylinders": -3, "balance": )") + c.balance + "}}"));
    m_server.onSequence("GET", kDetailPath, answers);
    for (const auto &c : cases) {
        m_clock.advance(std::chrono::minutes(10));  // past the read cache
        ASSERT_TRUE(openAccount());
        QStringList texts;
        for (const KitText *text : page()->list()->findChildren<KitText *>())
            texts << text->text();
        // The amount is the text directly after its caption. The index is asserted first because
        // indexOf returns -1 when nothing is found, and the next line would then compare the very
        // first text.
        const int inCredit = int(texts.indexOf(u"In credit"_s));
        ASSERT_GE(inCredit, 0) << c.balance;
        EXPECT_EQ(texts.value(inCredit + 1), QString::fromLatin1(c.shown)) << c.balance;
        EXPECT_TRUE(texts.contains(u"3"_s)) << "the cylinder balance without its sign";
        EXPECT_TRUE(texts.contains(u"No credit limit set"_s));
        EXPECT_FALSE(page()->payLaterSwitch()->value());
        // The reminder asks for no money when the customer is in credit: -500 becomes an amount
        // due of Rs 0. The phone stands in for the missing name.
        EXPECT_EQ(page()->invoiceCard()->preview()->text(),
                  u"Hi 9800000000, your Vorna account: cylinder balance 3, amount due Rs 0.");
    }
}

// Forty rows make the page taller than its viewport, which the scrolling checks need. The ledger
// is laid out at full height inside the page's scroll area, so moving its current row has to
// scroll an outer widget.
TEST_F(DealerCreditPageTest, TheLedgerIsReachedByKeyboardAndReadByItsRows)
{
    ordered_json detail = ordered_json::parse(dealerDetail().toStdString());
    // Replaces the single entry of the usual account with 40, whose amounts run from 100 to 139 so
    // that the first row can be told apart.
    detail["transactions"] = ordered_json::array();
    for (int entry = 0; entry < 40; ++entry)
        detail["transactions"].push_back(
            {{"kind", "charge"}, {"amount", 100 + entry}, {"occurredAt", "2025-03-05T04:15:00Z"}});
    m_server.on("GET", kDetailPath,
                ScriptedResponse::json(200, QByteArray::fromStdString(detail.dump())));
    ASSERT_TRUE(openAccount());
    PagedListView *ledger = page()->ledger();
    ASSERT_TRUE(waitFor([ledger] { return ledger->rowsModel()->rowCount() == 40; }));
    // The layout has to finish first, as the scroll ranges read below depend on it.
    AppRootStandIn::settle();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(ledger);
    ASSERT_NE(node, nullptr);
    // A screen reader finds one child per row, each named by the row's text.
    EXPECT_EQ(node->childCount(), 40);
    EXPECT_TRUE(node->child(0)->text(QAccessible::Name).contains(u"+Rs 100"));

    QScrollArea *scroll = nullptr;
    // Climbs from the list through its parents and stops at the nearest scroll area, the one that
    // must move.
    for (QWidget *up = page()->list(); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea *>(up);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(ledger->verticalScrollBar()->maximum(), 0) << "the page scrolls the ledger";
    ledger->setFocus(Qt::TabFocusReason);
    // End makes the last of the 40 rows current, index 39. The ledger's own scroll range is 0, so
    // only the outer bar can show that the row was brought into view.
    QTest::keyClick(ledger, Qt::Key_End);
    EXPECT_GE(ledger->currentIndex().row(), 39);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << "the last row is brought into view";
}

TEST_F(DealerCreditPageTest, TheReminderOpensWhatsAppWithTheNormalisedNumber)
{
    FakePlatformChannel links{QString::fromLatin1(channels::kUrlLauncher)};
    // One answer for each expected launch, in order: WhatsApp opens, then both SMS attempts are
    // refused. The handler removes an answer on each call, so another launch needs another entry
    // here.
    std::vector<bool> answers{true, false, false};
    links.on(QStringLiteral("launch"), [&answers](const ordered_json &) {
        const bool opened = answers.front();
        answers.erase(answers.begin());
        return ordered_json(opened);
    });
    m_server.on("GET", kDetailPath, ScriptedResponse::json(200, QByteArray(R"({"account":
        {"id": "a/1", "name": "Sita", "contactPhone": "0981-234-5678", "balance": -300,
         "cylinders": -2}})")));
    ASSERT_TRUE(openAccount());
    SendInvoiceCard *card = page()->invoiceCard();
    // Both balances are negative: the cylinder count drops its sign, while the money becomes Rs 0
    // because nothing is owed.
    EXPECT_EQ(card->preview()->text(),
              u"Hi Sita, your Vorna account: cylinder balance 2, amount due Rs 0.");
    QTest::mouseClick(card->whatsAppButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return links.callCount(QStringLiteral("launch")) == 1; }));
    // WhatsApp gets a normalised number: the dashes and the leading 0 go and 977 is put in front,
    // so 0981-234-5678 becomes 9779812345678.
    EXPECT_EQ(QString::fromStdString(links.calls()[0].arguments["url"]),
              u"https://wa.me/9779812345678?text=Hi%20Sita%2C%20your%20Vorna%20account%3A%20"
              u"cylinder%20balance%202%2C%20amount%20due%20Rs%200.");

    // No composer takes the body, nor the bare number: the snack says so.
    QTest::mouseClick(card->smsButton(), Qt::LeftButton);
    // A single press makes two launches: the link with the body and, once that is refused, the
    // bare number. Both keep the phone as it was entered, without the rewriting done for WhatsApp.
    ASSERT_TRUE(waitFor([&] { return links.callCount(QStringLiteral("launch")) == 3; }));
    EXPECT_TRUE(QString::fromStdString(links.calls()[1].arguments["url"])
                    .startsWith(u"sms:0981-234-5678?body=Hi%20Sita"));
    EXPECT_EQ(QString::fromStdString(links.calls()[2].arguments["url"]), u"sms:0981-234-5678");
    ASSERT_TRUE(waitFor([this] {
        return snack() && snack()->message() == u"Something went wrong. Please try again.";
    }));
}

// Builds the grid directly, without a server. Rows are full, half, empty and total; the columns
// are the brands followed by a total column, so cell(3, 2) is the grand total.
TEST_F(DealerCreditPageTest, TheBalanceGridTotalsRowsFromCountsAndBrandsAsThePlatformSays)
{
    // Nepal's total of 5 does not match its single full cylinder. The mismatch shows whether a
    // total is taken as sent or added up from the counts.
    CreditBalanceGrid grid({{.brandName = QStringLiteral("Prima"), .full = 3, .half = 0,
                             .empty = -2, .total = 1},
                            {.brandName = QStringLiteral("Nepal"), .full = 1, .total = 5}});
    const VornaTheme &theme = VornaTheme::of(&grid);
    const auto shown = [&grid](int row, int column) { return grid.cell(row, column)->text(); };
    EXPECT_EQ(shown(0, 0), u"3");
    // The colour follows the sign: success above zero, the caption colour at zero and danger below
    // it.
    EXPECT_EQ(grid.cell(0, 0)->style().color, successColor(&grid));
    EXPECT_EQ(grid.cell(1, 0)->style().color, theme.textSecondary) << "0 in the caption colour";
    EXPECT_EQ(shown(2, 0), u"-2");
    EXPECT_EQ(grid.cell(2, 0)->style().color, theme.danger);
    EXPECT_EQ(shown(0, 2), u"4") << "the full row's total";
    EXPECT_EQ(shown(2, 2), u"-2");
    EXPECT_EQ(shown(3, 0), u"1") << "the brand's total as sent";
    EXPECT_EQ(shown(3, 1), u"5");
    // The brand totals give 1 + 5 = 6, whereas the row totals 4, 0 and -2 would give 2.
    EXPECT_EQ(shown(3, 2), u"6") << "the sum of the totals, not of the rows";
    EXPECT_EQ(grid.cell(3, 2)->style().color, theme.primaryOnSurface);
    ASSERT_NE(grid.scroller(), nullptr);

    // With no brands there is no table at all, so cell() returns null and a caller has to check
    // it.
    CreditBalanceGrid none({});
    EXPECT_EQ(none.scroller(), nullptr);
    EXPECT_EQ(none.cell(0, 0), nullptr);
}

// These are plain functions without a page, so the test needs no fixture.
TEST(CreditReminderTest, NumbersAndTextsAreEncodedForTheLinks)
{
    const QString base = QStringLiteral("https://wa.me/");
    // Separators and the plus go, and 977 is added unless the number already starts with it. The
    // leading 0 is dropped from 09812345678 but kept in 014412345, so the zero cannot simply be
    // stripped from each number.
    const struct
    {
        const char *phone;
        const char *number;
    } cases[] = {{"9812345678", "9779812345678"},     {"+977 981-234-5678", "9779812345678"},
                 {"0981-234-5678", "9779812345678"},  {"01-4412345", "977014412345"},
                 {"9779812345678", "9779812345678"}};
    for (const auto &c : cases)
        EXPECT_EQ(reminderWhatsAppLink(base, QString::fromUtf8(c.phone), QStringLiteral("a")),
                  base + QString::fromLatin1(c.number) + u"?text=a")
            << c.phone;
    // Text is encoded by its UTF-8 bytes, three for each Devanagari character here. A space
    // becomes %20 and not a plus, and the listed punctuation passes through unchanged.
    EXPECT_EQ(reminderUriComponent(QStringLiteral("नमस्ते (a) *!~'_.-")),
              u"%E0%A4%A8%E0%A4%AE%E0%A4%B8%E0%A5%8D%E0%A4%A4%E0%A5%87%20(a)%20*!~'_.-");
}

}  // namespace
}  // namespace vorna::test
