// The platform's invoices and their payment through eSewa, on the fake server and the link
// channel.
#include "features/business/api/business_routes.h"
#include "features/business/data/repository/vorna_invoices_repository.h"
#include "features/business/presentation/invoices/invoice_card.h"
#include "features/business/presentation/invoices/invoice_look.h"
#include "features/business/presentation/invoices/vorna_invoice_page.h"
#include "features/business/presentation/invoices/vorna_invoices_page.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"

#include "business_root.h"
#include "fake_platform_channel.h"
#include "run_task.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using nlohmann::ordered_json;
using test::FakePlatformChannel;
using test::ScriptedResponse;

const QByteArray kInvoicesPath = "/v2/dealers/d1/invoices";
// The i1 in this path and the next is the id that invoiceJson writes. The two must match, or the
// page's requests miss the scripted answers.
const QByteArray kPayPath = "/v2/invoices/i1/pay";
const QByteArray kRecheckPath = "/v2/invoices/i1/recheck";

// Builds one invoice document. The parameters come as due then paid, but %2 is the paid amount and
// %3 the due one, so the values are handed to arg() in the order state, paid, due. With 17
// significant digits a double survives the trip through text unchanged. The extra text lands just
// before the closing brace, so it has to begin with a comma.
QByteArray invoiceJson(const char *state, double due, double paid, const char *extra = "")
{
    return QString::fromUtf8(R"({"_id": "i1", "invoiceNumber": "VN-2025-03-0007",
        "billingPeriod": "2025-03", "state": "%1", "paidAmount": %2,
        "dueAt": "2025-04-10T00:00:00Z", "summary": {"amountDue": %3, "orderCount": 42,
        "grossFees": 1800, "trialWaived": 300}%4})")
        .arg(QLatin1String(state), QString::number(paid, 'g', 17), QString::number(due, 'g', 17),
             QLatin1String(extra))
        .toUtf8();
}

class VornaInvoicesTest : public test::AppFixture
{
protected:
    VornaInvoicesTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        // Answers each launch with true, so the app believes the checkout was opened and goes on
        // to wait for the return.
        m_links.on(QStringLiteral("launch"), [](const ordered_json &) { return ordered_json(true); });
    }

    // The invoice goes through the real parser and is handed to the route as its argument, so the
    // page opens without fetching a list first. Callers check the returned page for null.
    VornaInvoicePage *openInvoice(const QByteArray &json)
    {
        const VornaInvoiceModel invoice = VornaInvoiceModel::fromMap(ordered_json::parse(json.toStdString()));
        m_root.root.open(kVornaInvoiceRoute.path(), invoice);
        return m_root.top<VornaInvoicePage>();
    }
    // Reads the address out of each recorded call, in order, and expects every call on this
    // channel to carry a text "url".
    QStringList launched() const
    {
        QStringList urls;
        for (const FakePlatformChannel::Call &call : m_links.calls())
            urls.push_back(QString::fromStdString(call.arguments["url"].get<std::string>()));
        return urls;
    }
    // Imitates a trip to the browser: the window loses and then regains activation. sendEvent
    // delivers at once, so both events have been handled before the window settles.
    void leaveAndComeBack()
    {
        QEvent away(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&m_root.root.window, &away);
        QEvent back(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m_root.root.window, &back);
        test::AppRootStandIn::settle();
    }
    // Gives an empty text when no snack is showing, so a comparison fails cleanly and no null
    // panel is read.
    QString snackText() const
    {
        SnackPanel *panel = currentSnackBar(&m_root.root.window);
        return panel ? panel->message() : QString();
    }

    test::BusinessRoot m_root;
    // Takes the URL launcher's channel name, so an attempt to open a checkout is recorded here and
    // no browser starts.
    FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
};

TEST_F(VornaInvoicesTest, TheDocumentIsStrictAndComparesAmountsInPaisa)
{
    struct Case
    {
        const char *json;
        bool parses;
        bool canPay;
    };
    // Payment needs both a payable state and something left to pay. The third case is the reason
    // for comparing in paisa: 0.30000000000000004 and 0.3 differ as doubles, but both are 30
    // paisa, so nothing is left. A paid invoice with 10 due cannot be paid because of its state,
    // and one without a summary has 0 due. The last four hold a wrong type and must not parse.
    const Case cases[] = {
        {R"({"state": "issued", "summary": {"amountDue": 1500}, "paidAmount": 1500})", true, false},
        {R"({"state": "partially_paid", "summary": {"amountDue": 1500}, "paidAmount": 200})", true, true},
        {R"({"state": "issued", "summary": {"amountDue": 0.30000000000000004}, "paidAmount": 0.3})",
         true, false},
        {R"({"state": "paid", "summary": {"amountDue": 10}})", true, false},
        {R"({"state": "issued"})", true, false},
        {R"({"state": "issued", "summary": 3})", false, false},
        {R"({"state": "issued", "summary": {"amountDue": "1500"}})", false, false},
        {R"({"state": 1})", false, false},
        {R"({"state": "issued", "dueAt": 5})", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // Both paths check c.parses: a document that wrongly parses fails in the try, and one that
        // wrongly throws fails in the catch.
        try {
            const VornaInvoiceModel invoice = VornaInvoiceModel::fromMap(ordered_json::parse(c.json));
            EXPECT_TRUE(c.parses);
            EXPECT_EQ(invoice.canPay(), c.canPay);
        } catch (const std::exception &) {
            EXPECT_FALSE(c.parses);
        }
    }
    // An empty object is accepted and gives a draft with nothing due, so a missing field has a
    // default while a wrongly typed one is an error.
    const VornaInvoiceModel bare = VornaInvoiceModel::fromMap(ordered_json::object());
    EXPECT_EQ(bare.state, QStringLiteral("draft"));
    EXPECT_EQ(bare.amountDue, 0);
}

TEST_F(VornaInvoicesTest, ThePeriodReadsAsTheMonthOfItsYear)
{
    // The label changes only for a year and a month from 1 to 12, with or without the leading
    // zero. Three parts, letters, a lone year or month 13 come back as they were, so an unexpected
    // period is shown raw and not as a wrong month.
    const std::pair<const char *, const char *> cases[] = {
        {"2025-03", "Mar 2025"}, {"2025-3", "Mar 2025"}, {"2024-12", "Dec 2024"},
        {"2025", "2025"},        {"2025-3-1", "2025-3-1"}, {"abc-de", "abc-de"},
        {"2025-13", "2025-13"},  {"", ""}};
    // The label function takes the navigator, so a page is opened before it is called.
    m_root.root.open(kVornaInvoicesRoute.path());
    for (const auto &[period, shown] : cases)
        EXPECT_EQ(invoicePeriodLabel(m_root.root.navigator, QString::fromUtf8(period)),
                  QString::fromUtf8(shown))
            << period;
}

TEST_F(VornaInvoicesTest, TheListDropsDraftsAndShowsWhatIsLeftToPay)
{
    // Three invoices are sent and two cards are expected, since the draft in the middle is
    // dropped. The third also has the short period "2025-2" and no invoice number.
    m_server.on("GET", kInvoicesPath, ScriptedResponse::json(200, "{\"items\": [" +
                                                                      invoiceJson("issued", 1500, 1500) + "," +
                                                                      R"({"_id": "i2", "state": "draft"},)" +
                                                                      R"({"_id": "i3", "billingPeriod": "2025-2", "state": "partially_paid",
                 "paidAmount": 500, "overdueSince": "2025-03-15T00:00:00Z",
                 "summary": {"amountDue": 1250.5}}]})"));
    m_root.root.open(kVornaInvoicesRoute.path());
    auto *page = m_root.top<VornaInvoicesPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 2; }));
    test::AppRootStandIn::settle();
    // The last request in the log is the list load, so this fixes the page size it asks for.
    EXPECT_EQ(m_server.requests().back().rawQuery, QByteArray("limit=50"));
    // Paid in full but still "issued": the card shows the whole 1,500 and not 0, the chip follows
    // the state and says Unpaid, and the due date is hidden because nothing is left to pay.
    const InvoiceCard *settled = page->cards()[0];
    EXPECT_EQ(settled->periodText()->text(), QStringLiteral("Mar 2025"));
    EXPECT_EQ(settled->amountText()->text(), QStringLiteral("Rs 1,500"));
    EXPECT_EQ(settled->chip()->label(), QStringLiteral("Unpaid"));
    EXPECT_FALSE(settled->dueText()->isVisibleTo(page));
    const InvoiceCard *overdue = page->cards()[1];
    // Shows what is left, 1250.5 - 500 = 750.50, with two decimals because it is not a whole
    // amount. Having overdueSince set makes the chip say Overdue in place of its partially paid
    // state.
    EXPECT_EQ(overdue->amountText()->text(), QStringLiteral("Rs 750.50"));
    EXPECT_EQ(overdue->chip()->label(), QStringLiteral("Overdue"));
    EXPECT_FALSE(page->emptyView()->isVisibleTo(page));

    // An answer without "items" counts as an empty list, so the old cards must go and the empty
    // view takes their place.
    m_server.on("GET", kInvoicesPath, ScriptedResponse::json(200, "{}"));
    test::runTask(page->cubit().load(true));
    test::AppRootStandIn::settle();
    EXPECT_TRUE(page->cards().empty());
    EXPECT_TRUE(page->emptyView()->isVisibleTo(page));
}

TEST_F(VornaInvoicesTest, AStateChipNarrowerThanItsLabelWrapsInsideItsCard)
{
    // carried_forward has a long label, which is what makes the chip run out of room below.
    m_server.on("GET", kInvoicesPath,
                ScriptedResponse::json(200, "{\"items\": [" + invoiceJson("carried_forward", 320, 0) +
                                                "]}"));
    m_root.root.open(kVornaInvoicesRoute.path());
    auto *page = m_root.top<VornaInvoicesPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 1; }));
    test::AppRootStandIn::settle();
    InvoiceCard *card = page->cards()[0];
    InvoiceStateChip *chip = card->chip();
    ASSERT_EQ(chip->label(), QStringLiteral("Moved to a later invoice"));
    // Measured before the text grows and the window shrinks, as the yardstick for the wrapped
    // height below.
    const int oneLine = chip->height();
    chip->setTextScale(2.0);
    m_root.root.window.resize(300, 800);
    test::AppRootStandIn::settle();
    EXPECT_LE(card->width(), page->width());
    // Translates the chip's right edge into the card's coordinates, so this fails if the chip
    // sticks out even when its own width looks fine.
    EXPECT_LE(chip->mapTo(card, QPoint(chip->width(), 0)).x(), card->width());
    // Being narrower than its size hint proves the label no longer fits on one line. The minimum
    // hint is the lower bound, so single words are not cut.
    EXPECT_LT(chip->width(), chip->sizeHint().width());
    EXPECT_GE(chip->width(), chip->minimumSizeHint().width()) << "no narrower than a word";
    // Doubled text alone would make one line about twice as high, so going beyond that needs a
    // second line. The next check ties the height to heightForWidth, without which the layout
    // could clip the wrapped text.
    EXPECT_GT(chip->height(), 2 * oneLine);
    EXPECT_EQ(chip->height(), chip->heightForWidth(chip->width()));
}

TEST_F(VornaInvoicesTest, AnInvoiceWithNothingLeftOffersNoPayment)
{
    // The state still allows payment and the chip says Unpaid, but 1500 of 1500 is paid. The
    // buttons exist and are hidden, while the amount to pay is not there at all, hence the null
    // check.
    VornaInvoicePage *page = openInvoice(invoiceJson("issued", 1500, 1500));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->chip()->label(), QStringLiteral("Unpaid"));
    EXPECT_FALSE(page->payButton()->isVisibleTo(page));
    EXPECT_FALSE(page->checkButton()->isVisibleTo(page));
    EXPECT_EQ(page->toPayText(), nullptr);
}

TEST_F(VornaInvoicesTest, PayOpensTheCheckoutOnceAndTheReturnRechecksOnce)
{
    m_server.on("POST", kPayPath,
                ScriptedResponse::json(200, R"({"checkoutUrl": "https://esewa.example/pay/i1"})"));
    // The first recheck still finds nothing paid, so the page has to report that and keep its
    // buttons.
    m_server.on("POST", kRecheckPath, ScriptedResponse::json(200, invoiceJson("issued", 1500, 0)));
    VornaInvoicePage *page = openInvoice(invoiceJson("issued", 1500, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->toPayText(), nullptr);
    EXPECT_EQ(page->toPayText()->text(), QStringLiteral("Rs 1,500"));

    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_links.calls().size() == 1; }));
    EXPECT_EQ(launched(), QStringList{QStringLiteral("https://esewa.example/pay/i1")});
    // Set once the checkout has opened. It is what makes the next return to the window ask the
    // server again.
    EXPECT_TRUE(page->cubit().state().awaitingReturn);

    leaveAndComeBack();
    // Waits for both flags, so that the recheck has been answered and the wait for a return is
    // over before the count and the snack are read.
    ASSERT_TRUE(test::waitUntil([&] { return !page->cubit().state().busy &&
                                             !page->cubit().state().awaitingReturn; }));
    test::AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", kRecheckPath), 1);
    EXPECT_EQ(snackText(), QStringLiteral("eSewa hasn't confirmed a payment yet. If you paid, "
                                          "check again in a minute."));
    // awaitingReturn is cleared by now, so coming back to the window again sends nothing.
    // Otherwise each change of window would cost a request.
    leaveAndComeBack();
    EXPECT_EQ(m_server.requestCount("POST", kRecheckPath), 1);

    // A second "not yet" is told again.
    QPointer<SnackPanel> first = currentSnackBar(&m_root.root.window);
    // The message will be the same as before, so its text cannot prove a new snack. The QPointer
    // turns null when the first panel is deleted, and a panel that is present after that must be a
    // new one.
    QTest::mouseClick(page->checkButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("POST", kRecheckPath) == 2 &&
                                             !page->cubit().state().busy; }));
    ASSERT_TRUE(test::waitUntil([&] { return first.isNull(); }));
    EXPECT_NE(currentSnackBar(&m_root.root.window), nullptr);

    // Paid: the snack, the chip, and the buttons go.
    m_server.on("POST", kRecheckPath, ScriptedResponse::json(200, invoiceJson("paid", 1500, 1500)));
    QTest::mouseClick(page->checkButton(), Qt::LeftButton);
    // Waits for the outcome and not the request count, because the snack and the chip follow from
    // the answer.
    ASSERT_TRUE(test::waitUntil([&] { return page->cubit().state().outcome == VornaPayOutcome::paid; }));
    test::AppRootStandIn::settle();
    EXPECT_EQ(snackText(), QStringLiteral("Payment received. Thank you!"));
    EXPECT_EQ(page->chip()->label(), QStringLiteral("Paid"));
    EXPECT_FALSE(page->payButton()->isVisibleTo(page));
    // Still one launch after three rechecks: asking again never reopens the checkout.
    EXPECT_EQ(m_links.calls().size(), 1u);
}

TEST_F(VornaInvoicesTest, AFailedPayTellsWhyAndOpensNothing)
{
    struct Case
    {
        ScriptedResponse answer;
        QString snack;
    };
    const QString generic = QStringLiteral("Something went wrong. Please try again.");
    // The first two answers carry error codes with a message of their own. The other three are
    // status 200 but give no usable address: a javascript: link, plain http, and none. They must
    // end in the general message and open nothing, so a good status alone is not enough.
    const Case cases[] = {
        {ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"),
         QStringLiteral("Only the shop owner can pay Vorna invoices.")},
        {ScriptedResponse::json(409, R"({"error": {"code": "invoiceAlreadyPaid"}})"),
         QStringLiteral("This invoice has already been paid.")},
        {ScriptedResponse::json(200, R"({"checkoutUrl": "javascript:x"})"), generic},
        {ScriptedResponse::json(200, R"({"checkoutUrl": "http://esewa.example/pay"})"), generic},
        {ScriptedResponse::json(200, "{}"), generic},
    };
    VornaInvoicePage *page = openInvoice(invoiceJson("issued", 1500, 0));
    ASSERT_NE(page, nullptr);
    for (const Case &c : cases) {
        // Three cases share the same snack, so the answer's body is added to tell them apart when
        // one fails.
        SCOPED_TRACE(c.snack.toStdString() + " " + c.answer.body.toStdString());
        m_server.on("POST", kPayPath, c.answer);
        // The log grows over the loop on one page, so each round counts from where the last one
        // ended.
        const int before = m_server.requestCount("POST", kPayPath);
        // Remembers the panel of the round before. Some rounds repeat the same message, and
        // without this a leftover snack would pass for a new one.
        QPointer<SnackPanel> shown = currentSnackBar(&m_root.root.window);
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] {
            return m_server.requestCount("POST", kPayPath) == before + 1 &&
                   !page->cubit().state().busy;
        }));
        test::AppRootStandIn::settle();
        EXPECT_EQ(page->cubit().state().outcome, VornaPayOutcome::failed);
        EXPECT_TRUE(shown.isNull() || currentSnackBar(&m_root.root.window) != shown.data());
        EXPECT_EQ(snackText(), c.snack);
        EXPECT_FALSE(page->cubit().state().awaitingReturn);
    }
    // Checked after the loop, so it covers all five answers. Since no checkout was opened,
    // returning to the window must not trigger a recheck either.
    EXPECT_TRUE(m_links.calls().empty());
    leaveAndComeBack();
    EXPECT_EQ(m_server.requestCount("POST", kRecheckPath), 0);
}

}  // namespace
}  // namespace vorna
