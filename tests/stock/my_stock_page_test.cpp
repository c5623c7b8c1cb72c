// The staff member's stock page against the fake server: its states, the add flow with its
// retry under one key, and deletes.
#include "features/stock/presentation/my_stock_page.h"
#include "features/stock/presentation/stock_pending_cubit.h"
#include "features/stock/presentation/widgets/stock_entry_sheet.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/read_state_view.h"

#include "stock_page_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives the page through its own buttons and its cubit, and checks the outcome both on screen and
// in the requests the fake server recorded. Each test scripts the pending list first, because
// opening the page reads it at once. After that the count of pending reads tells whether an action
// made the page load again.
class MyStockPageTest : public StockPageTest
{
protected:
    MyStockPage *openPage()
    {
        m_root->open(QStringLiteral("/MyStockPage"));
        auto *stock = page<MyStockPage>();
        EXPECT_TRUE(stock);
        // Waits for the end of loading and not for success, so the helper also serves the test
        // whose first read fails.
        EXPECT_TRUE(
            waitUntil([stock] { return !stock->pending().state().is<StockPendingLoading>(); }));
        AppRootStandIn::settle();
        return stock;
    }
    // Fills the open entry sheet: Prima, full received cylinders, and saves.
    void logThree(MyStockPage *stock)
    {
        QTest::mouseClick(stock->addButton(), Qt::LeftButton);
        // A failed ASSERT here leaves only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(waitUntil([] { return openSheet<StockEntrySheet>() != nullptr; }));
        StockEntrySheet *sheet = openSheet<StockEntrySheet>();
        // With no brand chips to click, the brand is set through chooseBrand().
        EXPECT_TRUE(sheet->brandChips().isEmpty());
        sheet->chooseBrand(
            CylinderBrandModel::named(QStringLiteral("b1"), QStringLiteral("Prima")));
        sheet->setDirection(QStringLiteral("in"));
        sheet->fullField()->setText(QStringLiteral("3"));
        sheet->priceField()->setText(QStringLiteral("13500"));
        sheet->pickDay(QDate(2025, 3, 7));
        sheet->save();
    }
    QByteArray lastEntryBody() const
    {
        const QList<RecordedRequest> &requests = m_server.requests();
        // The newest POST comes first, so after a retry this is the body of the second attempt and
        // not the first.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->method == "POST" && it->path == "/v2/dealers/d1/stock")
                return it->body;
        }
        return {};
    }
    int pendingReads() const
    {
        return m_server.requestCount("GET", "/v2/dealers/d1/stock/pending");
    }
};

TEST_F(MyStockPageTest, PendingRowsSummariseTheirCountsAndTheLastDeleteEndsInTheLogButton)
{
    // The answers are used in order: two rows for the opening read, then an empty list for the
    // read after the delete.
    m_server.onSequence("GET", "/v2/dealers/d1/stock/pending",
                        {ScriptedResponse::json(200, R"({"items": [
                             {"id": "m1", "brandNameSnapshot": "Prima", "qtyFull": 2, "qtyEmpty": 1},
                             {"id": "m2", "brandNameSnapshot": "Sagar", "qtyHalf": 2}]})"),
                         ScriptedResponse::json(200, R"({"items": []})")});
    m_server.on("DELETE", "/v2/dealers/d1/stock/m1", ScriptedResponse::json(204, ""));
    MyStockPage *stock = openPage();
    ASSERT_EQ(stock->rows().size(), 2);
    // Only counts that are present appear: m1 has no half count and m2 has nothing but one, so
    // neither label shows a zero.
    EXPECT_EQ(stock->rows()[0]->accessibleName(), u"Prima, Full 2 · Empty 1");
    EXPECT_EQ(stock->rows()[1]->accessibleName(), u"Sagar, Half 2");
    // value(0) gives null on an empty list where an index would assert, so a row without the
    // button fails the check below cleanly.
    auto *remove = stock->rows()[0]->findChildren<VornaIconButton *>().value(0);
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The log button appears once the list is empty, so it marks the end of both the delete and
    // the read after it.
    ASSERT_TRUE(waitUntil([stock] { return stock->logButton() != nullptr; }));
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/dealers/d1/stock/m1"), 1);
    EXPECT_TRUE(stock->rows().isEmpty());
}

TEST_F(MyStockPageTest, ALoadFailureShowsTheServersTextWithARetry)
{
    // The body holds just an error code. The sentence checked below is the one the app shows for
    // that code.
    m_server.onSequence(
        "GET", "/v2/dealers/d1/stock/pending",
        {ScriptedResponse::json(404, R"({"error": {"code": "stockMovementNotFound"}})"),
         ScriptedResponse::json(200, R"({"items": []})")});
    MyStockPage *stock = openPage();
    EXPECT_EQ(stock->stateView()->error(),
              u"This stock entry wasn't found, or it has already been reviewed.");
    // Loads again through the cubit and takes the second scripted answer, so the error must give
    // way to the empty page.
    launch(stock->pending().load());
    ASSERT_TRUE(waitUntil([stock] { return stock->logButton() != nullptr; }));
}

TEST_F(MyStockPageTest, ALostAnswerKeepsTheDraftAndRetrySendsItOnceMoreUnderTheSameKey)
{
    m_server.on("GET", "/v2/dealers/d1/stock/pending",
                ScriptedResponse::json(200, R"({"items": []})"));
    // The first POST reaches the server and is recorded, but its answer is lost. The app cannot
    // know whether the entry was stored, which is why the retry must carry the same key.
    m_server.onSequence("POST", "/v2/dealers/d1/stock",
                        {ScriptedResponse::dropped(),
                         ScriptedResponse::json(201, R"({"id": "m1", "direction": "in"})")});
    MyStockPage *stock = openPage();
    logThree(stock);
    ASSERT_TRUE(
        waitUntil([this] { return m_server.requestCount("POST", "/v2/dealers/d1/stock") == 1; }));
    // The count rises when the request arrives, before the page has seen the failure. The snack
    // bar may still be null at that point, hence the check.
    ASSERT_TRUE(waitUntil([stock] {
        const SnackPanel *snack = currentSnackBar(stock);
        return snack && snack->type() == SnackType::error;
    }));
    EXPECT_EQ(currentSnackBar(stock)->message(), u"Something went wrong. Please try again.");
    const QByteArray first = lastEntryBody();
    // The picked 7 March starts at midnight in Nepal, which is 5:45 ahead of UTC, so it is sent as
    // 18:15 on 6 March. Blank counts go out as 0, and the direction "in" sets the counterparty to
    // company.
    EXPECT_EQ(
        first,
        R"({"brandId":"b1","direction":"in","counterparty":"company","qtyFull":3,)"
        R"("qtyHalf":0,"qtyEmpty":0,"totalPrice":13500,"note":"",)"
        R"("occurredAt":"2025-03-06T18:15:00.000Z","idempotencyKey":"2026-01-01T00:00:00.000Z-d1"})");
    const int readsBefore = pendingReads();
    // Moves the time on before the retry. A key built afresh from the clock would now differ from
    // the first one and fail the comparison of bodies.
    m_clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(pressSnackAction(stock));
    ASSERT_TRUE(
        waitUntil([this] { return m_server.requestCount("POST", "/v2/dealers/d1/stock") == 2; }));
    EXPECT_EQ(lastEntryBody(), first);
    // A stored entry has to show up in the list, so success is followed by another read of the
    // pending entries.
    ASSERT_TRUE(waitUntil([this, readsBefore] { return pendingReads() > readsBefore; }));
    EXPECT_EQ(currentSnackBar(stock)->message(), u"Entry saved");
}

TEST_F(MyStockPageTest, ComingBackOnlineReloadsOncePerReconnection)
{
    m_server.on("GET", "/v2/dealers/d1/stock/pending",
                ScriptedResponse::json(200, R"({"items": []})"));
    MyStockPage *stock = openPage();
    const int reads = pendingReads();
    m_connectivity.setOnline(false);
    // The change is noticed at the next periodic check, so the clock has to pass one whole period.
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([stock] { return !stock->isOnline(); }));
    // Going offline must not cause a read; only the return does.
    EXPECT_EQ(pendingReads(), reads);
    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([this, reads] { return pendingReads() == reads + 1; }));
    ASSERT_TRUE(waitUntil([stock] { return stock->logButton() != nullptr; }));
    // Lets leftover events run before counting again, so a second reload for the same reconnection
    // would be caught.
    AppRootStandIn::settle();
    EXPECT_EQ(pendingReads(), reads + 1);
}

}  // namespace
}  // namespace vorna::test
