// The till driven as the dealer drives it: the real page, holder and repositories against
// the fake server, wide and narrow, through the checkout to the receipt.
#include "features/counter_sale/presentation/cubit/counter_sale_cubit.h"
#include "features/counter_sale/presentation/views/counter_brand_grid.h"
#include "features/counter_sale/presentation/views/counter_charge_bar.h"
#include "features/counter_sale/presentation/views/counter_checkout_panel.h"
#include "features/counter_sale/presentation/views/counter_lent_sheet.h"
#include "features/counter_sale/presentation/views/counter_receipt_sheet.h"
#include "features/counter_sale/presentation/views/counter_receipt_text.h"
#include "features/counter_sale/presentation/views/counter_regulars_row.h"
#include "features/counter_sale/presentation/views/counter_sale_page.h"
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/notifications/order_change_signal.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "counter_root.h"
#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Tests take tiles by position, so the order of the brands matters: tile 0 is Nepal Gas, whose tap
// adds a refill, and tile 1 is the brand that refuses refills, whose tap adds a new cylinder. The
// regular's brandId and qty are what her chip puts into an empty cart.
constexpr const char *kPageTill = R"({
    "brands": [
        {"brandId": "b1", "brandName": "Nepal Gas", "full": 12, "sellsHalf": true, "sellsNew": true},
        {"brandId": "b2", "brandName": "Only New", "sellsRefill": false, "sellsNew": true}
    ],
    "regulars": [{"phone": "9812345678", "name": "Sita", "brandId": "b1", "qty": 2}]
})";

// The constructor scripts the server's answers before a page exists, open() then pushes a page and
// waits for its till, and the tests click and type on the page's own widgets. What happened is
// read back from the widgets, from the cubit's state and from the requests the server recorded.
// The quote has the same prices whatever is in the cart, so amounts in the tests follow from 1800
// for the line and 50 for the exchange, not from the number of items.
class CounterSalePageTest : public CounterPageTest
{
protected:
    CounterSalePageTest()
    {
        signInAs("owner");
        m_server.on("GET", "/v2/dealers/d1/counter-till", ScriptedResponse::json(200, kPageTill));
        m_server.on("GET", "/v2/dealers/d1/credit-accounts",
                    ScriptedResponse::json(200, R"({"items": []})"));
        // With nobody found, a customer's details come from what a test types or from the
        // regular's chip.
        m_server.on("GET", "/v2/dealers/d1/customer-lookup",
                    ScriptedResponse::json(200, R"({"found": false})"));
        // Quotes and sales go to one path, and the presence of quoteOnly tells them apart. The
        // quote's total is 1800 + 50 = 1850, the figure the Charge button and the change are
        // checked against.
        m_server.onRequest("POST", "/v2/orders/walk-in", [this](const RecordedRequest &request) {
            const ordered_json body = ordered_json::parse(request.body.toStdString());
            if (body.contains("quoteOnly"))
                return ScriptedResponse::json(
                    200, R"({"lines": [{"kind": "refill_exchange", "brandId": "b1",
                             "lineTotal": 1800}], "totals": {"grandTotal": 1850,
                             "exchangeCharge": 50}})");
            // Read through this when the request comes in, so a test can put another answer into
            // m_sale after the page is open and the next charge gets it.
            return m_sale;
        });
    }
    // Pushes a new page on top of those already open, so a test that calls it twice works with two
    // separate tills. A code is passed on as the page's argument, and without one the argument is
    // an empty std::any.
    CounterSalePage *open(int width, std::optional<QString> code = std::nullopt)
    {
        // The size is set before the push, so the page meets the wanted width from the start. The
        // tests use 1280 for the wide layout and 800 for the narrow one.
        m_root->window.resize(width, 900);
        push(QStringLiteral("/CounterSalePage"), code ? std::any(*code) : std::any());
        CounterSalePage *till = page<CounterSalePage>();
        // Until the till has loaded, loaded() is null and tests that go straight to the grid or
        // the cart would have nothing to read. EXPECT is used because the ASSERT macros can't
        // return from a function that gives back a value.
        EXPECT_TRUE(waitUntil([&] { return till->cubit().loaded() != nullptr; }));
        AppRootStandIn::settle();
        return till;
    }
    // Waits for the running quote, since the prices on the panel come from the server's answer. A
    // failed ASSERT here leaves this helper, not the test that called it.
    void settleQuote(CounterSalePage *till)
    {
        ASSERT_TRUE(waitUntil([&] {
            // The state is fetched anew on each turn of the wait, so no pointer to an earlier
            // state is kept while the cubit moves on.
            const CounterSaleLoaded *state = till->cubit().loaded();
            return state && !state->quoting;
        }));
        AppRootStandIn::settle();
    }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    // Sends the text key by key, so the field reacts to each character as it does to a person
    // typing. It adds to what is there: "981234567" followed by a second call with "8" gives ten
    // digits. Tests that want a new value clear the editor first.
    static void type(CusTextForm *field, const QString &text)
    {
        QLineEdit *editor = field->findChild<QLineEdit *>();
        // A plain setFocus() doesn't select the text as tabbing into a QLineEdit does, so the keys
        // add to the old text instead of replacing it.
        editor->setFocus();
        QTest::keyClicks(editor, text);
        AppRootStandIn::settle();
    }
    // Searches from the newest request back and passes over quotes, which share the path with
    // sales. The result is a null value when no sale was sent, and one test relies on that to show
    // that nothing was charged.
    ordered_json lastSaleBody() const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            // A plain text search in the body is enough to skip quotes, as no sale the tests send
            // has that word in it.
            if (it->path == "/v2/orders/walk-in" && !it->body.contains("quoteOnly"))
                return ordered_json::parse(it->body.toStdString());
        }
        return {};
    }
    // Null until the sheet has opened, which makes it usable as the condition of a wait.
    CounterReceiptSheet *receipt() const
    {
        return m_root->window.findChild<CounterReceiptSheet *>();
    }

    // The answer to a sale that goes through. Its total equals the quote's 1850, so the button and
    // the receipt show the same amount.
    ScriptedResponse m_sale =
        ScriptedResponse::json(200, R"({"_id": "o1", "orderNumber": "VOR-7", "status": "delivered",
                 "totals": {"grandTotal": 1850}})");
};

TEST_F(CounterSalePageTest, WideShowsTheCheckoutBesideTheGridAndNarrowTheChargeBar)
{
    CounterSalePage *wide = open(1280);
    EXPECT_TRUE(wide->isWide());
    EXPECT_TRUE(wide->sidePanel()->isVisible());
    EXPECT_FALSE(wide->chargeBar()->isVisible());

    // The second till lies over the first and has its own cubit, so the wide page can't have put
    // anything into its cart.
    CounterSalePage *narrow = open(800);
    EXPECT_FALSE(narrow->isWide());
    EXPECT_FALSE(narrow->sidePanel()->isVisible());
    ASSERT_TRUE(narrow->chargeBar()->isVisible());
    // The cart is still empty, so there is nothing to check out. The same button is enabled
    // further down, once the cart has one line.
    EXPECT_TRUE(narrow->chargeBar()->checkoutButton()->args().disabled);
    EXPECT_EQ(CounterBrandGrid::columnsFor(300), 2);
    EXPECT_EQ(CounterBrandGrid::columnsFor(800), 4);
    EXPECT_EQ(CounterBrandGrid::columnsFor(2000), 6);

    // A brand that sells only new cylinders adds one with its tile and offers no "+ New".
    CounterBrandTile *onlyNew = narrow->grid()->tiles().at(1);
    // isVisibleTo() asks whether the button is hidden inside its tile, whatever the state of the
    // widgets around the tile.
    EXPECT_FALSE(onlyNew->newButton()->isVisibleTo(onlyNew));
    click(onlyNew);
    ASSERT_EQ(narrow->cubit().loaded()->cart.size(), 1u);
    EXPECT_EQ(narrow->cubit().loaded()->cart[0].kind, "new_cylinder");
    EXPECT_FALSE(narrow->chargeBar()->checkoutButton()->args().disabled);
    // With no side panel at this width, the checkout panel appears in a sheet, and the sheet is
    // where the test looks for it.
    click(narrow->chargeBar()->checkoutButton());
    ASSERT_NE(narrow->checkoutSheet(), nullptr);
    EXPECT_NE(narrow->checkoutSheet()->findChild<CounterCheckoutPanel *>(), nullptr);
}

// Follows one sale from the regular's chip to the emptied form. The quantities come from the
// regular, the prices from the scripted quote and the change from the typed cash.
TEST_F(CounterSalePageTest, ACashSaleFromARegularEndsInTheReceiptAndANewSale)
{
    CounterSalePage *till = open(1280);
    // The signal is reached through a static call and its count may already have moved, so the
    // test compares with the value at the start and not with a fixed number.
    const int ticks = OrderChangeSignal::tick().value();
    // The regular fills the buyer and puts the usual two refills into the empty cart.
    click(till->regularsRow()->chipFor("9812345678"));
    settleQuote(till);
    CounterCheckoutPanel *panel = till->sidePanel();
    EXPECT_EQ(panel->phoneField()->text(), "9812345678");
    EXPECT_EQ(panel->nameField()->text(), "Sita");
    ASSERT_EQ(till->cubit().loaded()->itemCount(), 2);
    // The 1,850 is the quote's grand total, exchange charge included, not the line total of 1800.
    EXPECT_EQ(panel->mainButton()->args().label, "Charge Rs 1,850");

    // Cash is compared with the quoted total: 2000 - 1850 leaves Rs 150 of change.
    type(panel->cashField(), "2000");
    EXPECT_TRUE(panel->notes().contains("Change: Rs 150"));
    // Without clearing, the next keys would be added to the old ones and the field would hold
    // 20001800.
    panel->cashField()->findChild<QLineEdit *>()->clear();
    // 1800 is less than 1850, so the note turns from change into the Rs 50 still missing.
    type(panel->cashField(), "1800");
    EXPECT_TRUE(panel->notes().contains("Short by Rs 50"));
    panel->cashField()->findChild<QLineEdit *>()->clear();
    // The full amount is typed again because the receipt's change is worked out from the cash
    // standing here at the charge.
    type(panel->cashField(), "2000");

    click(panel->mainButton());
    ASSERT_TRUE(waitUntil([&] { return receipt() != nullptr; }));
    // Compared as text, so the order of the keys counts as well as their values; ordered_json
    // keeps the order in which they were sent. The empty cylinder handed back is taken to be of
    // the brand sold, and completeNow goes along with the cash payment.
    EXPECT_EQ(lastSaleBody().dump(),
              R"({"dealerId":"d1","lines":[{"kind":"refill_exchange","brandId":"b1","qty":2,)"
              R"("returnedBrandId":"b1"}],"pickupInStore":true,"contact":{"phone":"9812345678",)"
              R"("name":"Sita"},"completeNow":true,"paymentMethod":"cash"})");
    // One sale raises the signal by exactly one, so listeners are told once per sale and not once
    // per request, although quotes were sent too.
    EXPECT_EQ(OrderChangeSignal::tick().value(), ticks + 1);
    EXPECT_EQ(receipt()->lines(),
              (QStringList{"Sale saved", "Total: Rs 1,850", "Order VOR-7", "Change: Rs 150"}));

    // The same panel stays and its form is emptied, which is why the test goes on using the old
    // panel pointer.
    click(receipt()->nextButton());
    ASSERT_TRUE(waitUntil([&] { return panel->phoneField()->text().isEmpty(); }));
    EXPECT_TRUE(panel->nameField()->text().isEmpty());
    EXPECT_TRUE(panel->cashField()->text().isEmpty());
    // A new sale falls back to cash with the cylinder handed over, so the choices of the last
    // customer don't carry over to the next.
    EXPECT_TRUE(panel->segment("cash")->args().checked);
    EXPECT_TRUE(till->form().handedOver);
    EXPECT_TRUE(till->cubit().loaded()->cart.empty());
}

// Covers the phone rule on the button, then a refusal by the server, then a till opened with a
// scanned code, where the phone rule doesn't apply.
TEST_F(CounterSalePageTest, KhataNeedsAValidPhoneUnlessTheCustomerWasScanned)
{
    CounterSalePage *till = open(1280);
    CounterCheckoutPanel *panel = till->sidePanel();
    click(till->grid()->tiles().at(0));
    settleQuote(till);
    click(panel->segment("credit"));
    // Nine digits, one short of a number.
    type(panel->phoneField(), "981234567");
    EXPECT_TRUE(panel->mainButton()->args().disabled);
    EXPECT_TRUE(panel->notes().contains("Enter the customer's phone to put this on khata."));
    // Ten digits the Nepal rule refuses are no phone either.
    panel->phoneField()->findChild<QLineEdit *>()->clear();
    type(panel->phoneField(), "1234567890");
    EXPECT_TRUE(panel->mainButton()->args().disabled);
    panel->phoneField()->findChild<QLineEdit *>()->clear();
    // The country code, spaces and hyphen are accepted as typed. The sale body checked below holds
    // the bare ten digits 9812345678.
    type(panel->phoneField(), "+977 981-234 5678");
    EXPECT_FALSE(panel->mainButton()->args().disabled);
    // Set after the page is open; the walk-in route reads m_sale at the time of the charge. Quotes
    // still succeed.
    m_sale = ScriptedResponse::json(400, R"({"error": {"code": "payLaterNotAvailable"}})");
    click(panel->mainButton());
    ASSERT_TRUE(waitUntil([&] { return currentSnackBar(till) != nullptr; }));
    // The server's error code is turned into words that tell the dealer what to do next.
    EXPECT_EQ(currentSnackBar(till)->message(),
              "Khata needs a credit limit for this customer. Open their account or set a limit "
              "in Customers, then charge again.");
    EXPECT_EQ(lastSaleBody()["contact"]["phone"], "9812345678");
    EXPECT_EQ(lastSaleBody()["paymentMethod"], "credit");
    // A refused sale keeps its cart, so the dealer can set the limit and charge again without
    // ringing it up anew.
    EXPECT_EQ(till->cubit().loaded()->cart.size(), 1u);

    CounterSalePage *scanned = open(1280, QStringLiteral("h.p.s"));
    CounterCheckoutPanel *scannedPanel = scanned->sidePanel();
    // A scanned code stands for the customer, so the page has no phone to ask for and offers
    // neither regulars nor lending.
    EXPECT_FALSE(scannedPanel->phoneField()->isVisible());
    EXPECT_FALSE(scannedPanel->segment("lend")->isVisible());
    EXPECT_FALSE(scanned->regularsRow()->isVisible());
    click(scanned->grid()->tiles().at(0));
    settleQuote(scanned);
    click(scannedPanel->segment("credit"));
    // The phone field is hidden and empty, yet khata can be charged, because the code takes the
    // phone's place.
    EXPECT_FALSE(scannedPanel->mainButton()->args().disabled);
}

TEST_F(CounterSalePageTest, LendingWaitsForADepositAndRefusesHalfRefills)
{
    CounterSalePage *till = open(1280);
    CounterCheckoutPanel *panel = till->sidePanel();
    click(till->grid()->tiles().at(0));
    settleQuote(till);
    click(panel->segment("lend"));
    type(panel->phoneField(), "9812345678");
    EXPECT_TRUE(panel->mainButton()->args().disabled);
    // An empty deposit blocks the lend while a typed 0 allows it: the dealer has to state the
    // deposit, even if there is none.
    type(panel->depositField(), "0");
    EXPECT_FALSE(panel->mainButton()->args().disabled);
    EXPECT_EQ(panel->mainButton()->args().label, "Lend 1 cylinder");
    // The gas line's 1800 plus a deposit of 0. The quote's 50 for an exchange is left out, since
    // the sum to collect isn't 1,850.
    EXPECT_TRUE(panel->notes().contains("Collect now: Rs 1,800"));
    // The cart now mixes a lendable refill with a half refill, and one unsuitable line is enough
    // to block the whole lend.
    click(till->grid()->tiles().at(0)->halfButton());
    settleQuote(till);
    EXPECT_TRUE(panel->mainButton()->args().disabled);
    EXPECT_TRUE(panel->notes().contains(
        "Half refills and new cylinders can't be lent. Take them out of the cart."));
}

TEST_F(CounterSalePageTest, ALendEndsInTheLentSheetAndANewSale)
{
    // A lend takes two requests: one for the account and one for a transaction on it. The id "a1"
    // answered here is part of the second path, so the second route matches only if the page uses
    // the id it was given. The accounts GET from the constructor stays, as routes go by method and
    // path.
    m_server.on("POST", "/v2/dealers/d1/credit-accounts",
                ScriptedResponse::json(200, R"({"id": "a1", "contactPhone": "9812345678"})"));
    m_server.on("POST", "/v2/dealers/d1/credit-accounts/a1/transactions",
                ScriptedResponse::json(200, R"({"account": {"id": "a1", "lentOut": 1}})"));
    CounterSalePage *till = open(1280);
    const int ticks = OrderChangeSignal::tick().value();
    CounterCheckoutPanel *panel = till->sidePanel();
    click(till->grid()->tiles().at(0));
    settleQuote(till);
    click(panel->segment("lend"));
    type(panel->phoneField(), "9812345678");
    type(panel->depositField(), "2500");
    click(panel->mainButton());
    CounterLentSheet *lent = nullptr;
    // The lambda stores what it finds, so lent points to the sheet once the wait has succeeded.
    ASSERT_TRUE(waitUntil([&] { return (lent = m_root->window.findChild<CounterLentSheet *>()); }));
    // The customer pays the gas and the deposit together: 1800 + 2500 = 4300.
    EXPECT_EQ(lent->lines(), (QStringList{"Cylinders lent", "Collect now: Rs 4,300",
                                          "1 cylinder out · deposit Rs 2,500"}));
    EXPECT_EQ(OrderChangeSignal::tick().value(), ticks + 1);
    click(lent->nextButton());
    // The payment choice was "lend" until now, so its return to "cash" is the sign that the new
    // sale has begun.
    ASSERT_TRUE(waitUntil([&] { return till->form().payment == "cash"; }));
    EXPECT_TRUE(panel->depositField()->text().isEmpty());
}

// The photo step comes between the Charge button and the sale request, so closing the capture page
// has to end the charge before anything is sent.
TEST_F(CounterSalePageTest, ANewCylinderAsksForTheInsurancePaperAndLeavingItChargesNothing)
{
    CounterSalePage *till = open(1280);
    click(till->grid()->tiles().at(1));
    settleQuote(till);
    EXPECT_TRUE(till->sidePanel()->notes().contains(
        "New cylinders need a photo of the customer's insurance paper. You'll take it when you "
        "charge."));
    click(till->sidePanel()->mainButton());
    auto *capture = page<InsuranceDocumentCapturePage>();
    ASSERT_NE(capture, nullptr);
    click(capture->closeButton());
    // Compares with the old pointer: the dealer returns to the same till, not to a new one with an
    // empty cart.
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() == till; }));
    AppRootStandIn::settle();
    // Null means that the requests recorded so far were quotes or reads, with no sale among them.
    EXPECT_TRUE(lastSaleBody().is_null());
    EXPECT_EQ(till->cubit().loaded()->cart.size(), 1u);
}

TEST_F(CounterSalePageTest, TypingTenDigitsLooksThePhoneUpOnce)
{
    CounterSalePage *till = open(1280);
    type(till->sidePanel()->phoneField(), "981234567");
    // Nine digits send nothing, so the lookup doesn't run on every key.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/customer-lookup"), 0);
    type(till->sidePanel()->phoneField(), "8");
    ASSERT_TRUE(waitUntil(
        [&] { return m_server.requestCount("GET", "/v2/dealers/d1/customer-lookup") == 1; }));
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/credit-accounts"), 1);
    EXPECT_EQ(till->form().lastLookedUpPhone, "9812345678");
    // A further digit looks up the last ten.
    type(till->sidePanel()->phoneField(), "9");
    ASSERT_TRUE(waitUntil(
        [&] { return m_server.requestCount("GET", "/v2/dealers/d1/customer-lookup") == 2; }));
    // The field now holds 98123456789, eleven digits, and its last ten are 8123456789. That
    // differs from the number looked up before, so a second request is due.
    EXPECT_EQ(till->form().lastLookedUpPhone, "8123456789");
}

// Builds the sheets directly from an order, so it needs no till, no signed-in dealer and no
// scripted routes.
class CounterReceiptTest : public CounterPageTest
{
protected:
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
};

TEST_F(CounterReceiptTest, TheReceiptTextPrintTitleAndSharingByClipboard)
{
    // The time is given in UTC and printed in Nepal time, 5:45 ahead: 04:15 becomes 10:00 on the
    // receipt. The amounts add up to the total, 1900 + 50 = 1950.
    const OrderV2Model order = OrderV2Model::fromMap(ordered_json::parse(R"({
        "dealerNameSnapshot": "Sagarmatha Gas", "placedAt": "2026-03-01T04:15:00Z",
        "lines": [{"kind": "half_refill", "qty": 2, "lineTotal": 1900,
                   "brandNameSnapshot": "Nepal Gas"}],
        "totals": {"grandTotal": 1950, "exchangeCharge": 50}})"));
    // The host lives on the stack but gets the window as its parent. It is destroyed at the end of
    // the test, before the fixture's window, and takes the sheets made with new along as its
    // children.
    QWidget host;
    ProviderScope::of(&host);
    host.setParent(&m_root->window);
    // 2000 received against 1950 gives the Rs 50 of change at the end of the text.
    auto *sheet = new CounterReceiptSheet(
        {.order = order, .onKhata = false, .cashReceived = 2000, .total = 1950}, &host);
    EXPECT_EQ(sheet->printTitle(), "Vorna receipt");
    EXPECT_EQ(sheet->receiptText().toStdString(),
              "Sagarmatha Gas\nMar 1, 2026 10:00\n\n"
              "Nepal Gas (Half) × 2: Rs 1,900\nExchange charge: Rs 50\n"
              "Total: Rs 1,950\nPaid in cash\nChange: Rs 50");
    auto *even =
        new CounterReceiptSheet({.order = order, .cashReceived = 1950, .total = 1950}, &host);
    // With the exact amount paid, the sheet still tells the dealer "Change: Rs 0", while the text
    // for the customer leaves the line out.
    EXPECT_TRUE(even->lines().contains("Change: Rs 0"));
    EXPECT_FALSE(even->receiptText().contains("Change"));

    // The share service fails here (nothing serves it): the text goes to the clipboard.
    QGuiApplication::clipboard()->clear();
    click(sheet->shareButton());
    ASSERT_TRUE(waitUntil([&] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sheet->receiptText());

    // Nothing prints here: the failure is told and the receipt can be shared instead.
    click(sheet->printButton());
    // The message may come as a toast or as a snack bar, and the test accepts either.
    ASSERT_TRUE(waitUntil([&] { return currentToast() || currentSnackBar(sheet); }));
    const SnackPanel *message = currentToast() ? currentToast() : currentSnackBar(sheet);
    EXPECT_EQ(message->message(), "Couldn't print. Share the receipt instead.");

    // With the gas on khata the customer pays just the deposit now, 1500, and the 2600 is listed
    // on a line of its own instead of being added to the sum.
    CounterLentSheet lent({.count = 3, .deposit = 1500, .gasPrice = 2600, .gasOnKhata = true},
                          &host);
    EXPECT_EQ(lent.lines(), (QStringList{"Cylinders lent", "Collect now: Rs 1,500",
                                         "3 cylinders out · deposit Rs 1,500",
                                         "Gas on khata: Rs 2,600"}));
}

}  // namespace
}  // namespace vorna::test
