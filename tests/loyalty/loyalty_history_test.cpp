// The points history: its holder's paging over the summary on the fake server, and the page
// with its placeholder rows, empty line, error card and a long ledger's scrolling.
#include "features/loyalty/presentation/cubit/loyalty_history_cubit.h"
#include "features/loyalty/presentation/loyalty_history_page.h"

#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"

#include "loyalty_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// Builds count entries numbered from first, so ledgerPage(20, 20, true) holds entries 20 to 39.
// Multiples of 3 are redemptions of 5 points and the others earn 10; multiples of 7 carry an order
// note. Entry 21 is therefore a redemption with a note.
QByteArray ledgerPage(int first, int count, bool hasMore, std::optional<int> page = {})
{
    ordered_json items = ordered_json::array();
    for (int n = first; n < first + count; ++n)
        items.push_back({{"kind", n % 3 ? "earn" : "redeem"},
                         {"points", n % 3 ? 10 : -5},
                         {"occurredAt", "2026-03-01T10:00:00Z"},
                         {"note", n % 7 ? "" : "Order VOR-" + std::to_string(n)}});
    ordered_json answer = {{"items", items}, {"hasMore", hasMore}};
    // Left out unless given, so that the tests also cover answers that do not name their page.
    if (page)
        answer["page"] = *page;
    return QByteArray::fromStdString(answer.dump());
}

// A request without a page number gives 0, because converting an empty string fails.
int askedPage(const RecordedRequest &request)
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery)).queryItemValue("page").toInt();
}

class LoyaltyHistoryTest : public LoyaltyPageTest
{
protected:
    // Answers each page by its number with pages(page); page 2 waits for slowPage when set.
    void servePages(std::function<QByteArray(int)> pages, std::chrono::milliseconds slowPage = 0ms)
    {
        // The answer is worked out per request, so one handler serves every page. It owns pages by
        // move, as it is called after this method has returned.
        m_server.onRequest("GET", "/v2/me/loyalty",
                           [pages = std::move(pages), slowPage](const RecordedRequest &request) {
                               const int page = askedPage(request);
                               ScriptedResponse response = ScriptedResponse::json(200, pages(page));
                               if (page == 2)
                                   response.delay = slowPage;
                               return response;
                           });
    }

    // Lists the page numbers in the order the server recorded them, leaving out requests to other
    // paths.
    std::vector<int> askedPages() const
    {
        std::vector<int> pages;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/me/loyalty")
                pages.push_back(askedPage(request));
        }
        return pages;
    }
};

TEST_F(LoyaltyHistoryTest, PagesFollowTheAnswersPageAndStopWhenNoMoreIsSaid)
{
    // Page 1 comes without a page field, pages 2 and 3 name theirs. Page 2 still promises more and
    // page 3 does not, which makes 60 entries in total.
    servePages([](int page) {
        return page == 1 ? ledgerPage(0, 20, true)
                         : ledgerPage(20 * (page - 1), 20, page < 3, page);
    });
    LoyaltyHistoryCubit cubit;
    runTask(cubit.reload());
    EXPECT_EQ(cubit.state().page, 1);
    cubit.loadMore();
    cubit.loadMore();  // one read at a time
    ASSERT_TRUE(QTest::qWaitFor([&cubit] { return cubit.state().items.size() == 40; }));
    cubit.loadMore();
    ASSERT_TRUE(QTest::qWaitFor([&cubit] { return cubit.state().items.size() == 60; }));
    EXPECT_FALSE(cubit.state().hasMore);
    // With hasMore false this call must not reach the server. Settling first gives a stray request
    // time to be recorded before the list of pages is compared.
    cubit.loadMore();
    AppRootStandIn::settle();
    EXPECT_EQ(askedPages(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_server.requests().front().rawQuery, "page=1&limit=20");
    cubit.close();
}

TEST_F(LoyaltyHistoryTest, ANextPageThatLandsAfterAPullIsDropped)
{
    // Page 2 is held back for 300 ms, long enough for the pull to start while it is still on its
    // way. Every page promises more, so the end of the ledger plays no part.
    servePages([](int page) { return ledgerPage(20 * (page - 1), 20, true); }, 300ms);
    LoyaltyHistoryCubit cubit;
    runTask(cubit.reload());
    cubit.loadMore();
    ASSERT_EQ(cubit.state().status, PagedListStatus::loadingMore);
    // The task starts running at the call and is kept unfinished, so the state can be inspected
    // before the fresh first page arrives.
    QCoro::Task<void> pulling = cubit.reloadFresh();
    // The pull starts over: the placeholders show again.
    EXPECT_EQ(cubit.state().status, PagedListStatus::loading);
    EXPECT_TRUE(cubit.state().items.empty());
    runTask(std::move(pulling));
    EXPECT_EQ(cubit.state().items.size(), 20u);
    // Outlasts the 300 ms delay, so the late page 2 has had its chance to be appended. The request
    // list proves that it was asked for; 20 entries instead of 40 prove that it was dropped.
    QTest::qWait(500);
    EXPECT_EQ(askedPages(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(cubit.state().items.size(), 20u);
    EXPECT_EQ(cubit.state().page, 1);
    cubit.close();
}

TEST_F(LoyaltyHistoryTest, PlaceholdersWhileTheFirstPageLoadsThenTheEmptyLineAlone)
{
    m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(200, ledgerPage(0, 0, false)));
    // Holding the answer freezes the page in its first load, which makes the placeholder checks
    // independent of timing.
    m_server.hold("GET", "/v2/me/loyalty");
    m_root->open(kLoyaltyHistoryRoute.path());
    auto *page = this->page<LoyaltyHistoryPage>();
    ASSERT_NE(page, nullptr);
    // The placeholders are ordinary rows of the model, so a row count alone does not show that
    // data has arrived.
    EXPECT_EQ(page->rows().rowCount(), 3);
    EXPECT_EQ(page->rows().at(1).kind, u"redeem");
    EXPECT_TRUE(page->readState()->isLoading());
    EXPECT_FALSE(page->showsEmpty());
    m_server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->showsEmpty(); }));
    EXPECT_EQ(page->emptyText()->text(),
              u"No points yet — earn points by having your delivery confirmed via QR.");
}

TEST_F(LoyaltyHistoryTest, AFailedFirstPageOffersRetry)
{
    m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(500, "{}"));
    m_root->open(kLoyaltyHistoryRoute.path());
    auto *page = this->page<LoyaltyHistoryPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->readState()->error().has_value(); }));
    EXPECT_EQ(page->readState()->error(), u"Something went wrong. Please try again.");
    // Replaces the failing answer before the click, because the retry sends its request to
    // whatever is scripted by then.
    m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(200, ledgerPage(0, 3, false)));
    const QList<CusButton *> buttons = page->readState()->findChildren<CusButton *>();
    // Exactly one button may be in the error view, so the front one is certain to be the retry.
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [page] { return page->rows().rowCount() == 3 && !page->readState()->error(); }));
}

TEST_F(LoyaltyHistoryTest, AThousandRowsScrollWithinAQuarterFrame)
{
    m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(200, ledgerPage(0, 1000, false)));
    // A fixed window size keeps the number of visible rows, and so the painting per frame,
    // comparable between runs.
    m_root->window.resize(420, 860);
    m_root->open(kLoyaltyHistoryRoute.path());
    auto *page = this->page<LoyaltyHistoryPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->rows().rowCount() == 1000; }));
    QWidget *viewport = page->list()->viewport();
    // The first paint is done outside the timing, so that only scrolling is measured.
    viewport->grab();
    AppRootStandIn::settle();
    QScrollBar *bar = page->list()->verticalScrollBar();
    // Without a scroll range each step would paint the same rows and the figure would mean
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    constexpr int kFrames = 60;
    QElapsedTimer scrolling;
    scrolling.start();
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Multiplying before dividing spreads the integer steps over the whole range and lands the
        // last one exactly on the maximum: a range of 3000 moves 50 per frame.
        bar->setValue(bar->maximum() * frame / kFrames);
        // Renders the viewport at once instead of queueing a repaint, so each step's painting
        // falls within the measured time.
        viewport->grab();
    }
    // Nanoseconds to milliseconds, then the mean over the 60 frames: a run of 240 ms gives 4.0,
    // which already misses the budget.
    const double perFrameMs = double(scrolling.nsecsElapsed()) / 1e6 / kFrames;
    // Recorded ahead of the skip, so the figure is kept in sanitizer builds too, where the skip
    // returns before the expectation.
    RecordProperty("scroll_frame_ms", QString::number(perFrameMs, 'f', 3).toStdString());
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the frame budget is measured in the normal tree, not under the sanitizers";
#endif
    // A quarter of a 16 ms frame.
    EXPECT_LT(perFrameMs, 4.0) << perFrameMs;
}

}  // namespace
}  // namespace vorna::test
