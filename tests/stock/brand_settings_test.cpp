// The brand settings of the Stock tab against the fake server: the policy sheet, the
// threshold row, the tracking picker and the home's request for it.
#include "features/stock/api/stock_brand_picker_request.h"
#include "features/stock/presentation/stock_ledger_cubit.h"
#include "features/stock/presentation/stock_ledger_page.h"
#include "features/stock/presentation/stock_pending_cubit.h"
#include "features/stock/presentation/widgets/brand_policy_sheet.h"
#include "features/stock/presentation/widgets/brand_tracking_sheet.h"
#include "features/stock/presentation/widgets/stock_tab_cards.h"
#include "features/stock/presentation/widgets/stock_threshold_row.h"

#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"

#include <QLineEdit>

#include "stock_page_root.h"

namespace vorna::test {
namespace {

// The rows are picked to tell the cases apart: b1 carries a threshold of 5, b3 carries none, and
// the row with id other has no name. Brand b2 has no row at all, so it serves as the brand without
// a balance. The row order matters, because the tests reach chips by index: 1 is b1, 2 is b3 and 3
// is other.
constexpr char kSettingsLedger[] = R"({"items": [], "balances": [
    {"brandId": "b1", "brandName": "Prima", "full": 5, "lowStockThreshold": 5},
    {"brandId": "b3", "brandName": "Sagar", "full": 2},
    {"brandId": "other", "full": 1}]})";

// Scripts the answers before any page opens, so a test only adds what is special to it. The tests
// then act on a sheet or row, wait for the request it causes, and compare the recorded JSON body
// as exact text, key order included.
class BrandSettingsTest : public StockPageTest
{
protected:
    BrandSettingsTest()
    {
        m_server.on("GET", "/v2/dealers/d1/stock", ScriptedResponse::json(200, kSettingsLedger));
        m_server.on("GET", "/v2/dealers/d1/stock/pending",
                    ScriptedResponse::json(200, R"({"items": []})"));
        m_server.on("PATCH", "/v2/dealers/d1/brand-policies/b1",
                    ScriptedResponse::json(200, R"({"brandId": "b1"})"));
        m_server.on("PATCH", "/v2/dealers/d1/brand-policies/b2",
                    ScriptedResponse::json(200, R"({"brandId": "b2"})"));
    }
    // The picker request is reached through a free function and outlives the fixture. Without this
    // reset, a request left at true by one test could open the picker in the next.
    ~BrandSettingsTest() override { stockBrandPickerRequest().setValue(false); }

    StockLedgerPage *openTab()
    {
        m_root->open(kStockLedgerRoute.path());
        auto *tab = page<StockLedgerPage>();
        EXPECT_TRUE(tab);
        // Waits for the loaded state, since chips and thresholds come from the ledger. EXPECT is
        // used because gtest's ASSERT macros only work in functions that return void.
        EXPECT_TRUE(waitUntil([tab] { return tab->ledger().state().is<StockLedgerLoaded>(); }));
        AppRootStandIn::settle();
        return tab;
    }
    QByteArray lastBody(const QByteArray &method, const QByteArray &path) const
    {
        const QList<RecordedRequest> &requests = m_server.requests();
        // Walks from the newest request back, so a repeated call yields its latest body. No match
        // gives an empty array, which the tests use as the sign that nothing has been sent yet.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->method == method && it->path == path)
                return it->body;
        }
        return {};
    }
    // A running total, so a test notes it before an action and waits for a higher number to see
    // that the ledger was read again.
    int ledgerReads() const { return m_server.requestCount("GET", "/v2/dealers/d1/stock"); }
};

TEST_F(BrandSettingsTest, ThePolicySheetClearsABlankThresholdAndRefusesANegativeOne)
{
    StockLedgerPage *tab = openTab();
    // The test waits for the sheet to appear and not for this task, because the sheet still has to
    // be filled in and saved.
    launch(tab->editBrandPolicy(QStringLiteral("b1"), QStringLiteral("Prima")));
    ASSERT_TRUE(waitUntil([] { return openSheet<BrandPolicySheet>() != nullptr; }));
    BrandPolicySheet *sheet = openSheet<BrandPolicySheet>();
    EXPECT_EQ(sheet->thresholdField()->text(), u"5");
    // The ledger row has neither flag, so these two values are what the sheet shows when it is
    // told nothing: on sale, and not selling new.
    EXPECT_TRUE(sheet->onSaleSwitch()->value());
    EXPECT_FALSE(sheet->sellsNewSwitch()->value());
    sheet->thresholdField()->setText(QStringLiteral("-4"));
    launch(sheet->save());
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->errorText(), u"Enter a whole number, 0 or more, or leave it blank.");
    // The error text alone would not prove the refusal. The zero count shows that -4 was stopped
    // before a request went out.
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/dealers/d1/brand-policies/b1"), 0);
    sheet->thresholdField()->setText(QString());
    // Taken just before the valid save, so the wait below can only be met by a read that comes
    // after it.
    const int reads = ledgerReads();
    launch(sheet->save());
    ASSERT_TRUE(waitUntil([this, reads] { return ledgerReads() > reads; }));
    // A blank threshold is sent as an explicit null and not left out of the body, and both
    // switches go along even though they were not touched.
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b1"),
              R"({"onSale":true,"lowStockThreshold":null,"sellsNew":false})");
    EXPECT_EQ(currentSnackBar(tab)->message(), u"Brand settings saved");
}

TEST_F(BrandSettingsTest, ASecondaryClickOnABrandChipOpensItsSettingsButNotForOther)
{
    StockLedgerPage *tab = openTab();
    ASSERT_EQ(tab->chips().size(), 4);
    // The signal is emitted directly in place of a real secondary click. Index 3 is the row with
    // id other, which has no settings to open.
    Q_EMIT tab->chips()[3]->customContextMenuRequested({});
    // Pending events must run first, or the check below would pass merely because a sheet had no
    // time to open.
    AppRootStandIn::settle();
    EXPECT_FALSE(openSheet<BrandPolicySheet>());
    Q_EMIT tab->chips()[1]->customContextMenuRequested({});
    ASSERT_TRUE(waitUntil([] { return openSheet<BrandPolicySheet>() != nullptr; }));
    EXPECT_EQ(openSheet<BrandPolicySheet>()->thresholdField()->text(), u"5");
}

TEST_F(BrandSettingsTest, APolicySheetForABrandWithoutBalanceSendsTheTypedThreshold)
{
    StockLedgerPage *tab = openTab();
    launch(tab->editBrandPolicy(QStringLiteral("b2"), QStringLiteral("Nepal Gas")));
    ASSERT_TRUE(waitUntil([] { return openSheet<BrandPolicySheet>() != nullptr; }));
    BrandPolicySheet *sheet = openSheet<BrandPolicySheet>();
    // Brand b2 has no ledger row to take a threshold from, so the field starts blank and not at 0.
    EXPECT_TRUE(sheet->thresholdField()->text().isEmpty());
    sheet->thresholdField()->setText(QStringLiteral("12"));
    launch(sheet->save());
    ASSERT_TRUE(waitUntil(
        [this] { return !lastBody("PATCH", "/v2/dealers/d1/brand-policies/b2").isEmpty(); }));
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b2"),
              R"({"onSale":true,"lowStockThreshold":12,"sellsNew":false})");
}

TEST_F(BrandSettingsTest, TheThresholdRowStartsAtTenAndHoldsTypedValuesWithinItsBounds)
{
    StockLedgerPage *tab = openTab();
    // Selecting the chip for b3 brings up the threshold row. That brand has no stored threshold,
    // which is why the row starts at 10.
    QTest::mouseClick(tab->chips()[2], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([tab] { return tab->thresholdRow() != nullptr; }));
    // thresholdRow() returns a less specific type, so the cast relies on the page building this
    // row as a StockThresholdRow.
    auto *row = static_cast<StockThresholdRow *>(tab->thresholdRow());
    EXPECT_EQ(row->value(), 10);
    row->step(-1);
    EXPECT_EQ(row->value(), 9);
    // The typed text replaces the stepped value of 9. At 7000000 it lies above the upper bound, so
    // confirming sends 999999.
    row->field()->setText(QStringLiteral("7000000"));
    launch(row->confirm());
    ASSERT_TRUE(waitUntil(
        [this] { return !lastBody("PATCH", "/v2/dealers/d1/brand-policies/b3").isEmpty(); }));
    // Unlike the policy sheet, the row sends the threshold alone, so it leaves the brand's sale
    // flags out of the request.
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b3"),
              R"({"lowStockThreshold":999999})");
}

TEST_F(BrandSettingsTest, TheHomesRequestOpensThePickerOnceCatalogueAndLedgerAreIn)
{
    // Set before the tab exists, so the request has to wait until the page has loaded its data.
    stockBrandPickerRequest().setValue(true);
    m_server.on("DELETE", "/v2/dealers/d1/brand-policies/b1", ScriptedResponse::json(204, ""));
    StockLedgerPage *tab = openTab();
    ASSERT_TRUE(waitUntil([] { return openSheet<BrandTrackingSheet>() != nullptr; }));
    // Opening the picker uses the request up. If it stayed true, the same request could open the
    // picker again.
    EXPECT_FALSE(stockBrandPickerRequest().value());
    BrandTrackingSheet *picker = openSheet<BrandTrackingSheet>();
    // Sagar has a ledger row but is not listed here, so the picker does not simply repeat the
    // ledger.
    EXPECT_EQ(picker->shownNames(),
              (QStringList{QStringLiteral("Prima"), QStringLiteral("Nepal Gas")}));
    EXPECT_TRUE(picker->isTracked(QStringLiteral("b1")));
    EXPECT_FALSE(picker->isTracked(QStringLiteral("b2")));
    // The spaces and capitals check that the search trims its text and ignores case: it still
    // finds Nepal Gas.
    QTest::keyClicks(picker->search()->editor(), QStringLiteral("  GAS "));
    m_clock.advance(std::chrono::milliseconds(1));
    AppRootStandIn::settle();
    EXPECT_EQ(picker->shownNames(), QStringList{QStringLiteral("Nepal Gas")});
    picker->search()->clear();
    QTest::keyClicks(picker->search()->editor(), QStringLiteral("zzz"));
    m_clock.advance(std::chrono::milliseconds(1));
    AppRootStandIn::settle();
    EXPECT_EQ(picker->emptyMessage(), u"No matches.");
    // The full list must be back before the taps, since rows 0 and 1 are meant to be Prima and
    // Nepal Gas.
    picker->search()->clear();
    AppRootStandIn::settle();
    const int reads = ledgerReads();
    // Prima is tracked, so a tap stops the tracking with a DELETE. The untracked row 1 gets a
    // PATCH instead.
    picker->tapRow(0);
    ASSERT_TRUE(waitUntil([this, reads] { return ledgerReads() > reads; }));
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/dealers/d1/brand-policies/b1"), 1);
    // The first change has to show in the picker before the second tap, which keeps the two
    // updates apart.
    ASSERT_TRUE(waitUntil([picker] { return !picker->isTracked(QStringLiteral("b1")); }));
    picker->tapRow(1);
    ASSERT_TRUE(waitUntil(
        [this] { return !lastBody("PATCH", "/v2/dealers/d1/brand-policies/b2").isEmpty(); }));
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b2"), R"({"stockTracked":true})");
    (void)tab;
}

TEST_F(BrandSettingsTest, ARequestMadeWhileTheTabIsHiddenIsServedWhenItShows)
{
    StockLedgerPage *tab = openTab();
    auto covered = m_root->navigator->push(QStringLiteral("/ProbePage"));
    AppRootStandIn::settle();
    // Makes sure that the pushed page really hides the tab, as the rest of the test depends on it.
    EXPECT_FALSE(tab->isVisible());
    stockBrandPickerRequest().setValue(true);
    AppRootStandIn::settle();
    EXPECT_FALSE(openSheet<BrandTrackingSheet>());
    // The request must stay set while nobody can serve it, or it would be lost before the tab
    // shows again.
    EXPECT_TRUE(stockBrandPickerRequest().value());
    m_root->navigator->pop();
    ASSERT_TRUE(waitUntil([] { return openSheet<BrandTrackingSheet>() != nullptr; }));
    EXPECT_FALSE(stockBrandPickerRequest().value());
}

}  // namespace
}  // namespace vorna::test
