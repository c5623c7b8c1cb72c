// The customer's credit pages through the real routes, holders and repository: the list, one
// account, a dispute and an announced settlement against the fake server.
#include "features/credit/credit_routes.h"
#include "features/credit/presentation/buyer/buyer_balance_card.h"
#include "features/credit/presentation/buyer/my_credit_account_page.h"
#include "features/credit/presentation/buyer/my_credit_account_row.h"
#include "features/credit/presentation/buyer/my_credit_list_page.h"
#include "features/credit/presentation/buyer/raise_dispute_bottom_sheet.h"
#include "features/credit/presentation/buyer/settle_intent_bottom_sheet.h"
#include "features/credit/presentation/widgets/credit_balance_grid.h"

#include "core/theme/app_theme.h"
#include "core/theme/vorna_theme.h"

#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// Drives the customer's credit list and account pages by mouse and keyboard, and checks both what
// they show and what they send. A test scripts the server's answers first, then opens a route on
// the root, waits until the page it needs is current, and then works its widgets. One clock, one
// signed-in session and one server are shared through the fixture, so request counts and recorded
// bodies add up over a test. The account used for detail calls is "a/1", whose slash has to arrive
// as %2F to stay inside one path segment.
const char *const kAccountPath = "/v2/me/credit/a%2F1";

// The balance and the ledger are filled in after parsing, so a test varies just those two. The
// transactions argument is JSON text, and text that does not parse throws here, before any
// request. The brand list stays empty, which the test for a missing grid relies on.
ordered_json accountDetail(qint64 balance, const char *transactions = "[]")
{
    ordered_json detail = ordered_json::parse(R"({"account": {"id": "a/1", "name": "Ram Store",
        "contactPhone": "9800000000", "dealerName": "Everest Gas", "cylinders": 2},
        "perBrand": []})");
    detail["account"]["balance"] = balance;
    detail["transactions"] = ordered_json::parse(transactions);
    return detail;
}

// Signs a customer in and registers the buyer routes before a test body runs, so tests can open
// pages at once.
class BuyerCreditPagesTest : public AppFixture
{
protected:
    // The token's expiry is counted from the fixture's clock, one hour ahead. Moving that clock by
    // a minute, as the dispute test does, therefore leaves the session valid.
    BuyerCreditPagesTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addBuyerCreditRoutes(m_root->routes);
    }
    // The root is dropped in the body instead of being left to member destruction, so that
    // settle() runs after the pages are gone and while the base fixture still exists.
    ~BuyerCreditPagesTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Suits a path whose answer stays the same for the whole test. Where successive requests need
    // different answers, the tests script them with onSequence instead.
    void answer(const char *method, const char *path, const ordered_json &body, int status = 200)
    {
        m_server.on(method, path,
                    ScriptedResponse::json(status, QByteArray::fromStdString(body.dump())));
    }
    // Gives null while another type of page, or none, is current. That is why the wait conditions
    // test the result before they reach into the page.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Runs the event loop in 5 ms turns, at most 400 of them, so about two seconds pass before it
    // gives up. The condition is tested before the first wait and again at the end, so it must be
    // repeatable. A timeout gives false, which the callers turn into a failed assertion.
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    // An empty string means that no snack is showing, so a wait for a certain text simply goes on
    // until the snack appears.
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        return snack ? snack->message() : QString();
    }
    // The click lands on the panel itself, at the centre of the rectangle it reports for its
    // action. The assertion comes first because without an action there is nothing to aim at.
    void pressSnackAction()
    {
        SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        ASSERT_TRUE(snack && snack->hasAction());
        QTest::mouseClick(snack, Qt::LeftButton, {}, snack->actionRect().center());
    }
    // Counts from the start of the test, so the expected number grows with each dispute sent: 1,
    // then 2 after the retry, then 3.
    int posts(const char *path) const { return m_server.requestCount("POST", path); }

    // Initialised after the base fixture and before the constructor body, which already adds
    // routes to it.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(BuyerCreditPagesTest, TheListShowsEachDealerAndOpensItsAccount)
{
    // The three items cover the title's fallbacks: no name but a dealer name, an empty name with a
    // phone number, and a plain name. Their balances cover owed, in credit and clear.
    m_server.on("GET", "/v2/me/credit", ScriptedResponse::json(200, R"({"items": [
        {"id": "a/1", "dealerName": "Everest Gas", "balance": 1},
        {"id": "a2", "name": "", "contactPhone": "9811111111", "balance": -200},
        {"id": "a3", "name": "Sita Gas", "balance": 0}]})"));
    answer("GET", kAccountPath, accountDetail(1));
    m_root->open(kMyCreditListRoute.path());
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditListPage>() &&
               !page<MyCreditListPage>()->findChildren<MyCreditAccountRow *>().empty();
    }));
    const QList<MyCreditAccountRow *> rows =
        page<MyCreditListPage>()->findChildren<MyCreditAccountRow *>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->titleText()->text(), u"Everest Gas");
    EXPECT_EQ(rows[1]->titleText()->text(), u"9811111111");
    EXPECT_EQ(rows[2]->titleText()->text(), u"Sita Gas");
    // A balance of -200 is shown as 200 without its minus sign, so the row must tell credit from
    // debt in another way. The colours below do part of that: 1 gets the danger colour, while -200
    // and 0 share the secondary one.
    EXPECT_TRUE(rows[1]->balanceText()->text().contains(u"200"));
    EXPECT_FALSE(rows[1]->balanceText()->text().contains(u'-'));
    const VornaTheme &theme = VornaTheme::of(rows[0]);
    EXPECT_EQ(rows[0]->balanceText()->style().color, theme.danger) << "1 is owed";
    EXPECT_EQ(rows[1]->balanceText()->style().color, theme.textSecondary) << "in credit";
    EXPECT_EQ(rows[2]->balanceText()->style().color, theme.textSecondary) << "clear";
    EXPECT_EQ(rows[0]->accessibleName(), u"Everest Gas");

    // Opens the row from the keyboard, which shows that it can be reached and used without a
    // mouse.
    rows[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows[0], Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditAccountPage>() && page<MyCreditAccountPage>()->balanceCard();
    }));
    // A count of one on the encoded path shows two things: the row passed on its own id, and
    // opening the page read the account once.
    EXPECT_EQ(m_server.requestCount("GET", kAccountPath), 1);
}

TEST_F(BuyerCreditPagesTest, AFailedLoadShowsItsErrorAndRetryFindsNoAccounts)
{
    // Answers are used up in order: the first load gets the 404 and the retry gets an empty list.
    // The error code in the body is what the page turns into the sentence checked below.
    m_server.onSequence(
        "GET", "/v2/me/credit",
        {ScriptedResponse::json(404, R"({"error": {"code": "creditAccountNotFound"}})"),
         ScriptedResponse::json(200, R"({"items": []})")});
    m_root->open(kMyCreditListRoute.path());
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditListPage>() && page<MyCreditListPage>()->stateView()->errorCard();
    }));
    EXPECT_EQ(page<MyCreditListPage>()->stateView()->error().value_or(QString()),
              u"This credit account could not be found.");
    QTest::mouseClick(page<MyCreditListPage>()->stateView()->errorCard()->actionButton(),
                      Qt::LeftButton);
    // After the retry, an empty answer must lead to the list's own empty notice and not to the
    // error card again.
    ASSERT_TRUE(waitFor(
        [this] { return page<MyCreditListPage>()->list()->findChild<EmptyData *>() != nullptr; }));
    EXPECT_TRUE(page<MyCreditListPage>()->findChildren<MyCreditAccountRow *>().empty());
}

TEST_F(BuyerCreditPagesTest, ADisputeIsSentOnceWithItsKeyAndItsRetryResendsIt)
{
    // The three reads are the first load, the reload after the accepted dispute, and the reload
    // after the later dispute, which fails with 503.
    m_server.onSequence(
        "GET", kAccountPath,
        {ScriptedResponse::json(200, QByteArray::fromStdString(accountDetail(500).dump())),
         ScriptedResponse::json(
             200,
             QByteArray::fromStdString(
                 accountDetail(500, R"([{"kind": "dispute", "note": "Short by one"}])").dump())),
         ScriptedResponse::json(503, "{}")});
    // The first attempt fails, its retry succeeds, and so does the later dispute.
    m_server.onSequence("POST", "/v2/me/credit/a%2F1/dispute",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, "{}"), ScriptedResponse::json(200, "{}")});
    m_root->open(kMyCreditAccountRoute.path(), QStringLiteral("a/1"));
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditAccountPage>() && page<MyCreditAccountPage>()->disputeButton();
    }));

    QTest::mouseClick(page<MyCreditAccountPage>()->disputeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<RaiseDisputeBottomSheet>() != nullptr; }));
    RaiseDisputeBottomSheet *sheet = openSheet<RaiseDisputeBottomSheet>();
    // Three spaces count as blank. Nothing may be sent for them, which the count of one POST
    // further down confirms.
    sheet->field()->setText(QStringLiteral("   "));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(openSheet<RaiseDisputeBottomSheet>(), sheet) << "a blank dispute keeps the sheet";
    sheet->field()->setText(QStringLiteral("  Short by one "));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);

    ASSERT_TRUE(
        waitFor([this] { return snackText() == u"Something went wrong. Please try again."; }));
    ASSERT_EQ(posts("/v2/me/credit/a%2F1/dispute"), 1);
    // Copied now, because last() will point at another request once the retry goes out. That the
    // newest request is the POST also shows that a failed dispute does not reload the account.
    const QByteArray sent = m_server.requests().last().body;
    // The note has lost its outer spaces. The key joins the clock's UTC time, to the millisecond,
    // with the plain id, so the slash is not encoded here as it is in the path.
    EXPECT_EQ(sent, R"({"note":"Short by one","idempotencyKey":"2026-01-01T00:00:00.000Z-a/1"})");

    // Moves the time so that a key built anew for the retry would differ by a minute. Identical
    // bodies then prove that the first key was kept.
    m_clock.advance(std::chrono::minutes(1));
    pressSnackAction();
    ASSERT_TRUE(waitFor(
        [this] { return snackText() == u"We will review this order and get back to you."; }));
    EXPECT_EQ(posts("/v2/me/credit/a%2F1/dispute"), 2);
    // The server's record also holds the page's GET requests, so the dispute bodies are picked out
    // by path before they are compared.
    const auto disputes = [this] {
        QList<QByteArray> bodies;
        for (const RecordedRequest &request : m_server.requests())
            if (request.path == "/v2/me/credit/a%2F1/dispute")
                bodies.push_back(request.body);
        return bodies;
    }();
    EXPECT_EQ(disputes[1], sent) << "the retry sends the same text with the same key";
    // The second GET is the reload that follows the accepted dispute.
    ASSERT_TRUE(waitFor([this] {
        return !page<MyCreditAccountPage>()->findChildren<KitText *>().empty() &&
               m_server.requestCount("GET", kAccountPath) == 2;
    }));

    // A later dispute whose reload fails: the account stays on screen, a snack says why.
    QTest::mouseClick(page<MyCreditAccountPage>()->disputeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<RaiseDisputeBottomSheet>() != nullptr; }));
    openSheet<RaiseDisputeBottomSheet>()->field()->setText(QStringLiteral("Again"));
    QTest::mouseClick(openSheet<RaiseDisputeBottomSheet>()->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_server.requestCount("GET", kAccountPath) == 3; }));
    // The third count says that the request arrived, not that its answer was handled. These extra
    // turns give the page time to take in the 503.
    AppRootStandIn::settle();
    QTest::qWait(20);
    EXPECT_FALSE(page<MyCreditAccountPage>()->stateView()->error().has_value());
    EXPECT_NE(page<MyCreditAccountPage>()->balanceCard(), nullptr);
    const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->type(), SnackType::error) << "the failed reload, after the dispute's success";
    EXPECT_EQ(posts("/v2/me/credit/a%2F1/dispute"), 3);
}

TEST_F(BuyerCreditPagesTest, ASettlementIsAnnouncedWithoutReadingTheAccountAgain)
{
    answer("GET", kAccountPath, accountDetail(1500));
    answer("POST", "/v2/me/credit/a%2F1/settle-intent", ordered_json::object());
    m_root->open(kMyCreditAccountRoute.path(), QStringLiteral("a/1"));
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditAccountPage>() && page<MyCreditAccountPage>()->balanceCard();
    }));
    CusButton *settle = page<MyCreditAccountPage>()->balanceCard()->settleButton();
    ASSERT_NE(settle, nullptr);
    QTest::mouseClick(settle, Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return openSheet<SettleIntentBottomSheet>() != nullptr; }));
    SettleIntentBottomSheet *sheet = openSheet<SettleIntentBottomSheet>();
    // The sheet opens with the balance owed already filled in.
    EXPECT_EQ(sheet->amountField()->text(), u"1500");
    EXPECT_TRUE(sheet->errorText().isEmpty());
    // Zero, a negative, a fraction, a grouped number, letters and an empty field are all refused.
    // The sheet stays open, so the next value can be tried in it.
    for (const char *refused : {"0", "-5", "12.5", "1,000", "abc", ""}) {
        sheet->amountField()->setText(QString::fromLatin1(refused));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        EXPECT_EQ(openSheet<SettleIntentBottomSheet>(), sheet) << refused;
        EXPECT_EQ(sheet->errorText(), u"Enter a valid amount") << "the sheet says why";
    }
    // Outer spaces are tolerated: " 1500 " goes out as the JSON number 1500, not as text.
    sheet->amountField()->setText(QStringLiteral(" 1500 "));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    // The message names the dealer from dealerName, not the account's own name, "Ram Store".
    ASSERT_TRUE(waitFor([this] { return snackText().startsWith(u"We told Everest Gas"); }));
    EXPECT_EQ(m_server.requests().last().body, R"({"amount":1500})");
    // Still the single read made on opening, so announcing a settlement does not reload the page,
    // whereas an accepted dispute does.
    EXPECT_EQ(m_server.requestCount("GET", kAccountPath), 1);
}

TEST_F(BuyerCreditPagesTest, LoansReadAsTheDealersLedgerNamesThem)
{
    answer("GET", kAccountPath,
           accountDetail(0, R"([{"kind": "deposit_kept", "amount": 0},
               {"kind": "lend_return", "amount": 0}, {"kind": "lend", "amount": 0},
               {"kind": "settlement", "amount": -800}])"));
    m_root->open(kMyCreditAccountRoute.path(), QStringLiteral("a/1"));
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditAccountPage>() && page<MyCreditAccountPage>()->balanceCard();
    }));
    const QAbstractItemModel *rows = page<MyCreditAccountPage>()->ledger()->rowsModel();
    ASSERT_EQ(rows->rowCount(), 4);
    QStringList kinds;
    // A row's text is a comma-separated line, and its first part is the name of the entry's kind.
    // Rows come in the order of the answer.
    for (int row = 0; row < 4; ++row)
        kinds << rows->index(row, 0).data().toString().section(u',', 0, 0);
    EXPECT_EQ(kinds, (QStringList{u"Deposit kept"_s, u"Returned"_s, u"Lent"_s,
                                  u"Record settlement"_s}));
    // The ledger keeps the minus sign that the list's balance leaves out.
    EXPECT_TRUE(rows->index(3, 0).data().toString().endsWith(u"Rs -800"));
    BuyerBalanceCard *card = page<MyCreditAccountPage>()->balanceCard();
    // A zero balance takes the success colour on this card, although the list shows the same zero
    // in the secondary text colour.
    EXPECT_EQ(card->balanceText()->style().color, successColor(card)) << "0 is in credit";
}

TEST_F(BuyerCreditPagesTest, AnAccountWithoutPositionsShowsNoGridAndInCreditNoSettleButton)
{
    // A balance of -200 means nothing is owed, so no settle button is offered, while a dispute
    // stays possible. The empty brand list is what leaves the grid out.
    answer("GET", kAccountPath, accountDetail(-200));
    m_root->open(kMyCreditAccountRoute.path(), QStringLiteral("a/1"));
    ASSERT_TRUE(waitFor([this] {
        return page<MyCreditAccountPage>() && page<MyCreditAccountPage>()->balanceCard();
    }));
    EXPECT_EQ(page<MyCreditAccountPage>()->balanceCard()->settleButton(), nullptr);
    EXPECT_NE(page<MyCreditAccountPage>()->disputeButton(), nullptr);
    EXPECT_EQ(page<MyCreditAccountPage>()->list()->findChild<CreditBalanceGrid *>(), nullptr);
}

}  // namespace
}  // namespace vorna::test
