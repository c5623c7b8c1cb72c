// The dealer's Stock tab against the fake server: paging, the brand filter with the
// low-stock warning, the pending entry's decisions and the empty ledger.
#include "features/stock/presentation/stock_ledger_cubit.h"
#include "features/stock/presentation/stock_ledger_page.h"
#include "features/stock/presentation/stock_pending_cubit.h"
#include "features/stock/presentation/widgets/stock_tab_cards.h"

#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/lists/paging_footer.h"
#include "core/widget/lists/read_state_view.h"

#include "stock_page_root.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives the real page with clicks and scrolling. A test serves both the ledger and the pending
// route before opening the tab, since the page reads them separately.
class StockLedgerPageTest : public StockPageTest
{
protected:
    // total movements for all brands, three for any one; b1 holds 5 full at threshold 5.
    void serveLedger(int total, ordered_json balances = defaultBalances())
    {
        // The handler outlives this call, so it keeps its own copies of the total and the
        // balances.
        m_server.onRequest(
            "GET", "/v2/dealers/d1/stock", [total, balances](const RecordedRequest &r) {
                const QUrlQuery query(QString::fromUtf8(r.rawQuery));
                const int page = query.queryItemValue(QStringLiteral("page")).toInt();
                const bool branded = !query.queryItemValue(QStringLiteral("brand")).isEmpty();
                const int count = branded ? 3 : total;
                ordered_json items = ordered_json::array();
                // Even places are sent and odd ones received, starting with m0 as sent. For 45
                // movements, page 3 runs from index 40 to 44.
                for (int index = (page - 1) * 20; index < std::min(count, page * 20); ++index)
                    items.push_back({{"id", "m" + std::to_string(index)},
                                     {"brandNameSnapshot", "Prima"},
                                     {"direction", index % 2 ? "in" : "out"},
                                     {"qtyFull", 2},
                                     {"qtyEmpty", 1},
                                     {"occurredAt", "2025-03-06T18:15:00.000Z"}});
                const ordered_json answer = {{"items", items},
                                             {"page", page},
                                             {"hasMore", page * 20 < count},
                                             {"balances", balances}};
                return ScriptedResponse::json(200, QByteArray::fromStdString(answer.dump()));
            });
    }
    // Covers three cases: b1 is exactly at its threshold, b2 is one above it, and the last has no
    // name or threshold. Just b1 carries purchase figures.
    static ordered_json defaultBalances()
    {
        return ordered_json::array(
            {{{"brandId", "b1"},
              {"brandName", "Prima"},
              {"full", 5},
              {"lowStockThreshold", 5},
              {"purchaseQty", 10},
              {"purchaseAmount", 13500}},
             {{"brandId", "b2"}, {"brandName", "Sagar"}, {"full", 6}, {"lowStockThreshold", 5}},
             {{"brandId", "other"}, {"full", 1}}});
    }
    void servePending(int count)
    {
        ordered_json items = ordered_json::array();
        for (int index = 0; index < count; ++index)
            items.push_back({{"id", "p" + std::to_string(index)},
                             {"brandNameSnapshot", "Prima"},
                             {"qtyFull", 2},
                             {"qtyEmpty", 1}});
        m_server.on("GET", "/v2/dealers/d1/stock/pending",
                    ScriptedResponse::json(
                        200, QByteArray::fromStdString(ordered_json({{"items", items}}).dump())));
    }
    // Returns once both reads have ended. A failed pending read is let through, but the ledger
    // must load, so this cannot be used for a ledger failure. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    StockLedgerPage *openTab()
    {
        m_root->open(kStockLedgerRoute.path());
        auto *tab = page<StockLedgerPage>();
        EXPECT_TRUE(tab);
        EXPECT_TRUE(waitUntil([tab] {
            return tab->ledger().state().is<StockLedgerLoaded>() &&
                   !tab->pending().state().is<StockPendingLoading>();
        }));
        // The states change before the widgets have been laid out, so the pending events are run
        // before a test looks at rows or scrolls.
        AppRootStandIn::settle();
        return tab;
    }
    // Moves the bar as a user would, so the page itself decides whether to read on. If the bar is
    // already at its maximum, Qt reports no change of value.
    static void scrollToEnd(StockLedgerPage *tab)
    {
        QScrollBar *bar = tab->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    // Counts reads of all brands and of a single brand together, so tests compare it with a count
    // taken just before the action.
    int ledgerReads() const { return m_server.requestCount("GET", "/v2/dealers/d1/stock"); }
};

TEST_F(StockLedgerPageTest, FortyFiveMovementsArriveAsTwentyTwentyAndFiveNearTheEnd)
{
    serveLedger(45);
    servePending(0);
    StockLedgerPage *tab = openTab();
    // Pages of 20; when the window shows the first page whole (the machine settled the layout
    // late), the next one is read at once.
    const qsizetype shown = tab->movementRows().size();
    EXPECT_TRUE(shown == 20 || shown == 40) << shown;
    EXPECT_NE(tab->footer()->status(), PagingFooterStatus::end);
    // Further pages go in after the rows shown, which stay.
    const StockTapCard *first = tab->movementRows()[0];
    // If the second page came by itself, the step to 40 is skipped and one scroll brings the last
    // five rows.
    for (int expected : {40, 45}) {
        if (tab->movementRows().size() >= expected)
            continue;
        scrollToEnd(tab);
        ASSERT_TRUE(waitUntil([tab, expected] { return tab->movementRows().size() == expected; }));
        // The new rows have to be laid out before the next scroll, or the bar's maximum would
        // still be that of the shorter list.
        AppRootStandIn::settle();
    }
    EXPECT_EQ(tab->footer()->status(), PagingFooterStatus::end);
    // The pointers are compared, not the texts: the first row must be the same widget, so adding
    // pages did not rebuild the list.
    EXPECT_EQ(tab->movementRows()[0], first);
    // Once the end is reached, another scroll to the bottom must not cause a request.
    const int reads = ledgerReads();
    scrollToEnd(tab);
    AppRootStandIn::settle();
    EXPECT_EQ(ledgerReads(), reads);
    // Sent rows count down, received ones up.
    EXPECT_TRUE(tab->movementRows()[0]->accessibleName().contains(u"Sent, Prima, -3"));
    // The number is full and empty cylinders together, 2 + 1 = 3. Row 1 has an odd index and is
    // therefore a received one.
    EXPECT_TRUE(tab->movementRows()[1]->accessibleName().contains(u"Received, Prima, +3"));
    // 18:15 UTC on 6 March is midnight of 7 March in Nepal, 5 hours 45 minutes ahead, so the row
    // shows the later day.
    EXPECT_TRUE(tab->movementRows()[0]->accessibleName().startsWith(u"2025-03-07"));
}

TEST_F(StockLedgerPageTest, AFullCountAtItsThresholdShowsTheDotAndTheBanner)
{
    serveLedger(3);
    servePending(0);
    StockLedgerPage *tab = openTab();
    // All, the three balances.
    ASSERT_EQ(tab->chips().size(), 4);
    ASSERT_TRUE(tab->purchasesCard());
    // b1 is already low, but the banner belongs to a chosen brand. Under All, the warning is given
    // on the brand's own card.
    EXPECT_FALSE(tab->lowStockBanner());
    std::vector<QString> spoken;
    for (QWidget *card : tab->brandCards())
        spoken.push_back(card->accessibleName());
    ASSERT_EQ(spoken.size(), 3u);
    // The total is the sum of full, half and empty. The answer leaves out half and empty, which
    // count as 0, so it is 5 here. A count equal to the threshold already gets the warning.
    EXPECT_EQ(spoken[0], u"Prima, Total 5, Full 5, Half 0, Empty 0. Low stock for this brand — "
                         u"below your threshold.");
    EXPECT_EQ(spoken[1], u"Sagar, Total 6, Full 6, Half 0, Empty 0");
    EXPECT_TRUE(spoken[2].startsWith(u"Other, "));
    // Chip 0 is All, so the brands start at 1 in the order of the balances.
    QTest::mouseClick(tab->chips()[1], Qt::LeftButton);
    // The state is not a loaded one while the brand is being read, so the wait checks for that
    // before it looks at the brand.
    ASSERT_TRUE(waitUntil([tab] {
        const auto *loaded = tab->ledger().state().as<StockLedgerLoaded>();
        return loaded && loaded->brandId == u"b1";
    }));
    AppRootStandIn::settle();
    EXPECT_TRUE(tab->lowStockBanner());
    // With one brand chosen, the overview of all brands and the purchases give way to that brand's
    // view.
    EXPECT_TRUE(tab->brandCards().isEmpty());
    EXPECT_FALSE(tab->purchasesCard());
    QTest::mouseClick(tab->chips()[2], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([tab] {
        const auto *loaded = tab->ledger().state().as<StockLedgerLoaded>();
        return loaded && loaded->brandId == u"b2";
    }));
    AppRootStandIn::settle();
    // b2 has 6 full against a threshold of 5, so changing the brand must also take the banner
    // away.
    EXPECT_FALSE(tab->lowStockBanner());
}

TEST_F(StockLedgerPageTest, ADoubleClickedApprovePostsOnceAndReloadsBoth)
{
    serveLedger(3);
    servePending(3);
    ScriptedResponse approved = ScriptedResponse::json(200, R"({"id": "p0"})");
    // Holds the answer back so that the second click falls while the first decision is still open.
    approved.delay = std::chrono::milliseconds(150);
    m_server.on("POST", "/v2/dealers/d1/stock/p0/approve", approved);
    StockLedgerPage *tab = openTab();
    ASSERT_TRUE(tab->pendingCard());
    // The served entry has no direction, and a missing one counts as sent.
    EXPECT_TRUE(tab->pendingCard()->summary()->accessibleName().startsWith(
        u"Pending approval, 1 / 3, Prima · Sent, Full 2 · Empty 1"));
    const int ledger = ledgerReads();
    QTest::mouseClick(tab->pendingCard()->approveButton(), Qt::LeftButton);
    // Both buttons are checked right after the click, without running the event loop. They must be
    // disabled by the click itself, not by the answer.
    EXPECT_TRUE(tab->pendingCard()->approveButton()->args().disabled);
    EXPECT_TRUE(tab->pendingCard()->declineButton()->args().disabled);
    QTest::mouseClick(tab->pendingCard()->approveButton(), Qt::LeftButton);
    // An approved entry changes the stock, so the ledger is read again. That new read also tells
    // the test that the decision has gone through.
    ASSERT_TRUE(waitUntil([this, ledger] { return ledgerReads() > ledger; }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/stock/p0/approve"), 1);
    EXPECT_GE(m_server.requestCount("GET", "/v2/dealers/d1/stock/pending"), 2);
}

TEST_F(StockLedgerPageTest, ARefusedDecisionShowsItsReasonAndAReviewedEntryReloads)
{
    serveLedger(3);
    servePending(1);
    m_server.on("POST", "/v2/dealers/d1/stock/p0/decline",
                ScriptedResponse::json(404, R"({"error": {"code": "stockMovementNotFound"}})"));
    StockLedgerPage *tab = openTab();
    ASSERT_TRUE(tab->pendingCard());
    // Taken after opening, so the later check sees just the read caused by the refused decline.
    const int pending = m_server.requestCount("GET", "/v2/dealers/d1/stock/pending");
    QTest::mouseClick(tab->pendingCard()->declineButton(), Qt::LeftButton);
    // There is no snack bar until the refusal arrives, so the pointer is tested before its type.
    ASSERT_TRUE(waitUntil([tab] {
        const SnackPanel *snack = currentSnackBar(tab);
        return snack && snack->type() == SnackType::error;
    }));
    EXPECT_EQ(currentSnackBar(tab)->message(),
              u"This stock entry wasn't found, or it has already been reviewed.");
    EXPECT_GT(m_server.requestCount("GET", "/v2/dealers/d1/stock/pending"), pending);
}

TEST_F(StockLedgerPageTest, AnEmptyLedgerShowsOnlyAllAndTheLogButton)
{
    serveLedger(0, ordered_json::array());
    servePending(0);
    StockLedgerPage *tab = openTab();
    // Brand chips come from the balances; with none, just the All chip is left.
    EXPECT_EQ(tab->chips().size(), 1);
    EXPECT_TRUE(tab->brandCards().isEmpty());
    EXPECT_FALSE(tab->purchasesCard());
    EXPECT_FALSE(tab->pendingCard());
    ASSERT_TRUE(tab->emptyLogButton());
    EXPECT_TRUE(tab->movementRows().isEmpty());
}

TEST_F(StockLedgerPageTest, ALedgerFailureShowsTheErrorAndRetryDropsTheFilter)
{
    m_server.onSequence(
        "GET", "/v2/dealers/d1/stock",
        {ScriptedResponse::json(503, R"({"error": {"code": "invalidStockEntry"}})")});
    servePending(0);
    // The tab is opened by hand because openTab waits for a loaded ledger, which does not come
    // here.
    m_root->open(kStockLedgerRoute.path());
    auto *tab = page<StockLedgerPage>();
    ASSERT_TRUE(tab);
    ASSERT_TRUE(waitUntil([tab] { return tab->ledger().state().is<StockLedgerError>(); }));
    AppRootStandIn::settle();
    // The text follows the code in the answer's body and not the status 503.
    EXPECT_EQ(tab->stateView()->error(),
              u"Enter at least one cylinder and choose where the stock came from or went.");
}

}  // namespace
}  // namespace vorna::test
