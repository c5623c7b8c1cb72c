// The stock pages' holders over the real repository and the fake platform: the ledger's
// paging and filter, the pending list's decisions and the writes of entries.
#include "features/stock/presentation/stock_entry_cubit.h"
#include "features/stock/presentation/stock_ledger_cubit.h"
#include "features/stock/presentation/stock_pending_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A ledger of total movements for the brand, twenty a page; the movement ids name the brand
// and their place.
QByteArray ledgerAnswer(const QString &brand, int page, int total)
{
    ordered_json items = ordered_json::array();
    // Pages count from 1. Page 3 of 45 starts at index 40 and stops at 45, which gives five items,
    // and a page past the end gives an empty list.
    const int first = (page - 1) * 20;
    for (int index = first; index < std::min(total, first + 20); ++index)
        items.push_back({{"id", QString(brand + u'-' + QString::number(index)).toStdString()},
                         {"brandId", brand.toStdString()},
                         {"qtyFull", 1}});
    // The balances are the same whatever page or brand was asked for. The second one has no name
    // and no threshold, so both fields must be readable as absent.
    const ordered_json balances = ordered_json::array(
        {{{"brandId", "b1"}, {"brandName", "Prima"}, {"full", 5}, {"lowStockThreshold", 5}},
         {{"brandId", "other"}, {"full", 1}}});
    // For 45 movements, page 2 has more because 40 < 45, and page 3 has none because 60 is past
    // the total. With exactly 40, page 2 would already say there is no more.
    return QByteArray::fromStdString(ordered_json({{"items", items},
                                                   {"page", page},
                                                   {"hasMore", first + 20 < total},
                                                   {"balances", balances}})
                                         .dump());
}

// Signs in before the test body runs, so the cubits can be built at once. A test must set up its
// routes before its first load, and the cubits are given dealer d1 to match those paths.
class StockHoldersTest : public AppFixture
{
protected:
    StockHoldersTest()
    {
        // The expiry is an hour ahead of the fake clock, in seconds. Tests that advance that clock
        // must stay within the hour to keep the token valid.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    // The ledger route: 45 movements for all brands, 3 for any one brand; pageDelay holds
    // the answers of further pages back.
    void serveLedger(std::chrono::milliseconds pageDelay = {})
    {
        // The delay is captured by value, because the handler runs long after serveLedger has
        // returned.
        m_server.onRequest("GET", "/v2/dealers/d1/stock", [pageDelay](const RecordedRequest &r) {
            const QUrlQuery query(QString::fromUtf8(r.rawQuery));
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            const QString brand = query.queryItemValue(QStringLiteral("brand"));
            // A missing brand reads as an empty string, so it stands for the whole ledger here.
            ScriptedResponse answer = ScriptedResponse::json(
                200, ledgerAnswer(brand.isEmpty() ? QStringLiteral("all") : brand, page,
                                  brand.isEmpty() ? 45 : 3));
            // The first page is never held back. That lets the first page of a newly chosen brand
            // arrive before a delayed page 2 of the old filter.
            if (page > 1)
                answer.delay = pageDelay;
            return answer;
        });
    }

    // Loads the first page, then calls loadMore three times and notes the size when it has grown.
    // The first load must succeed, since its loaded state is read directly.
    static std::vector<int> sizesWhileLoading(StockLedgerCubit &ledger)
    {
        std::vector<int> sizes;
        runTask(ledger.load());
        sizes.push_back(int(ledger.state().as<StockLedgerLoaded>()->items.size()));
        for (int more = 0; more < 3; ++more) {
            const std::size_t before = sizes.back();
            ledger.loadMore();
            // loadMore is not awaited, so the end of the read shows in the flag. It is raised
            // before loadMore returns, so this wait cannot pass too early; with nothing left to
            // read it passes at once.
            waitUntil([&] {
                const auto *loaded = ledger.state().as<StockLedgerLoaded>();
                return loaded && !loaded->loadingMore;
            });
            const std::size_t now = ledger.state().as<StockLedgerLoaded>()->items.size();
            // The third loadMore leaves 45 items as they were, so the list ends with a single 45.
            if (now != before)
                sizes.push_back(int(now));
        }
        return sizes;
    }
};

TEST_F(StockHoldersTest, FortyFiveMovementsArriveAsTwentyTwentyAndFive)
{
    serveLedger();
    StockLedgerCubit ledger(QStringLiteral("d1"));
    EXPECT_TRUE(ledger.state().is<StockLedgerInitial>());
    EXPECT_EQ(sizesWhileLoading(ledger), (std::vector<int>{20, 40, 45}));
    const auto *loaded = ledger.state().as<StockLedgerLoaded>();
    EXPECT_EQ(loaded->page, 3);
    EXPECT_FALSE(loaded->hasMore);
    EXPECT_EQ(loaded->balances.size(), 2u);
    // Without a chosen brand there is no balance to single out, although both balances are loaded.
    EXPECT_EQ(loaded->selectedBalance(), nullptr);
    // Nothing more to read: no request.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/stock"), 3);
}

TEST_F(StockHoldersTest, ABrandTappedWhilePageTwoLoadsNeverShowsPageTwo)
{
    serveLedger(std::chrono::milliseconds(300));
    StockLedgerCubit ledger(QStringLiteral("d1"));
    // Sizes are collected from the published states, because a wrong list of 40 could be shown
    // briefly and be gone by the time the final state is read.
    std::vector<std::size_t> shown;
    Subscription seen = ledger.listen([&](const StockLedgerState &state) {
        if (const auto *loaded = state.as<StockLedgerLoaded>())
            shown.push_back(loaded->items.size());
    });
    runTask(ledger.load());
    ledger.loadMore();
    // Page 2 has to be on its way here, or the brand change below would have nothing to race
    // against.
    ASSERT_TRUE(ledger.state().as<StockLedgerLoaded>()->loadingMore);
    // While the next page is loading, a second loadMore asks for nothing.
    ledger.loadMore();
    runTask(ledger.load(QStringLiteral("b1")));
    // The three requests are page 1 of all brands, page 2 of all brands and page 1 of b1. A
    // request from the second loadMore would make a fourth.
    ASSERT_TRUE(
        waitUntil([&] { return m_server.requestCount("GET", "/v2/dealers/d1/stock") == 3; }));
    // The condition is never met, so this waits out the full 500 ms. That is longer than the 300
    // ms delay, so the late page 2 has had its chance to be wrongly added.
    waitUntil([] { return false; }, std::chrono::milliseconds(500));
    const auto *loaded = ledger.state().as<StockLedgerLoaded>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->brandId, u"b1");
    ASSERT_EQ(loaded->items.size(), 3u);
    EXPECT_EQ(loaded->items[0].brandId, u"b1");
    ASSERT_TRUE(loaded->selectedBalance());
    EXPECT_EQ(loaded->selectedBalance()->brandName, u"Prima");
    for (std::size_t size : shown)
        EXPECT_NE(size, 40u);
}

TEST_F(StockHoldersTest, AFailedNextPageKeepsTheLedgerAndIsAskedAgain)
{
    // The answers are used in order of arrival: page 1, a failure for page 2, then page 2 itself.
    m_server.onSequence("GET", "/v2/dealers/d1/stock",
                        {ScriptedResponse::json(200, ledgerAnswer(QStringLiteral("all"), 1, 45)),
                         ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"),
                         ScriptedResponse::json(200, ledgerAnswer(QStringLiteral("all"), 2, 45))});
    StockLedgerCubit ledger(QStringLiteral("d1"));
    runTask(ledger.load());
    ledger.loadMore();
    // A failed next page must lower the flag within the loaded state. It does not turn the ledger
    // into an error, so the 20 items read so far stay.
    ASSERT_TRUE(waitUntil([&] { return !ledger.state().as<StockLedgerLoaded>()->loadingMore; }));
    EXPECT_EQ(ledger.state().as<StockLedgerLoaded>()->items.size(), 20u);
    ledger.loadMore();
    ASSERT_TRUE(
        waitUntil([&] { return ledger.state().as<StockLedgerLoaded>()->items.size() == 40u; }));
    // Index 2 is the repeated read. It asks for page 2 again, which shows that the failure did not
    // move the page number on; otherwise items 20 to 39 would be skipped.
    QUrlQuery second(QString::fromUtf8(m_server.requests()[2].rawQuery));
    EXPECT_EQ(second.queryItemValue(QStringLiteral("page")), u"2");
}

TEST_F(StockHoldersTest, AFailedLoadIsTheErrorAndARefreshThenReadsAllBrandsFresh)
{
    m_server.onSequence("GET", "/v2/dealers/d1/stock",
                        {ScriptedResponse::json(200, ledgerAnswer(QStringLiteral("b1"), 1, 3)),
                         ScriptedResponse::json(503, R"({"error": {"code": "down"}})"),
                         ScriptedResponse::json(200, ledgerAnswer(QStringLiteral("all"), 1, 3)),
                         ScriptedResponse::json(200, ledgerAnswer(QStringLiteral("all"), 1, 4))});
    StockLedgerCubit ledger(QStringLiteral("d1"));
    runTask(ledger.load(QStringLiteral("b1")));
    // Listening starts after the first load, so the list covers just the failed load and the two
    // refreshes. Each adds a loading state and then its outcome, hence three pairs of true and
    // false.
    std::vector<bool> loading;
    Subscription seen = ledger.listen(
        [&](const StockLedgerState &state) { loading.push_back(state.is<StockLedgerLoading>()); });
    runTask(ledger.load(QStringLiteral("b2")));
    ASSERT_TRUE(ledger.state().is<StockLedgerError>());
    EXPECT_EQ(ledger.state().as<StockLedgerError>()->code, u"down");
    runTask(ledger.refresh());
    EXPECT_FALSE(ledger.state().as<StockLedgerLoaded>()->brandId);
    // A pull reads past the memory cache, through loading.
    runTask(ledger.refresh());
    // The fourth answer has one movement more than the third, so a size of 4 can come only from a
    // new request and not from the list read before.
    EXPECT_EQ(ledger.state().as<StockLedgerLoaded>()->items.size(), 4u);
    EXPECT_EQ(loading, (std::vector<bool>{true, false, true, false, true, false}));
    const QList<RecordedRequest> &requests = m_server.requests();
    // This is the first refresh after the failed load of b2. The brand must be gone from the
    // request itself, not just from the state.
    EXPECT_FALSE(requests[2].rawQuery.contains("brand="));
}

class StockPendingTest : public StockHoldersTest
{
protected:
    void servePending(int count)
    {
        ordered_json items = ordered_json::array();
        for (int index = 0; index < count; ++index)
            items.push_back({{"id", "m" + std::to_string(index)}, {"qtyHalf", 4}});
        // The same list is served on each read, even after a decision. Reloads are therefore
        // recognised by the number of GET requests and not by changed contents.
        m_server.on("GET", "/v2/dealers/d1/stock/pending",
                    ScriptedResponse::json(
                        200, QByteArray::fromStdString(ordered_json({{"items", items}}).dump())));
    }
};

TEST_F(StockPendingTest, ADoubleClickedApprovePostsOnceAndReloadsTheList)
{
    servePending(3);
    ScriptedResponse approved = ScriptedResponse::json(200, R"({"id": "m0"})");
    // The delay keeps the first approval open while the second approval and the decline are tried.
    approved.delay = std::chrono::milliseconds(100);
    m_server.on("POST", "/v2/dealers/d1/stock/m0/approve", approved);
    StockPendingCubit pending(QStringLiteral("d1"));
    runTask(pending.load());
    ASSERT_EQ(pending.state().as<StockPendingLoaded>()->items.size(), 3u);
    std::optional<WriteResult<StockMovementModel>> first;
    // The coroutine uses the lambda's captures after it has been suspended, so the lambda needs a
    // name and must live until the task is done. A temporary lambda would leave it with dangling
    // captures.
    auto firstTask = [&]() -> QCoro::Task<void> {
        first = co_await pending.approve(QStringLiteral("m0"));
    };
    // A QCoro task starts running when it is called, so deciding is already true on the next line,
    // before the event loop has run.
    auto running = firstTask();
    EXPECT_TRUE(pending.deciding().value());
    const auto second = runTask(pending.approve(QStringLiteral("m0")));
    EXPECT_EQ(second.end, WriteEnd::busy);
    // Approve and decline share one guard. The decline ends as busy without a request, which is
    // why no decline route is served here.
    const auto decline = runTask(pending.decline(QStringLiteral("m0")));
    EXPECT_EQ(decline.end, WriteEnd::busy);
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->written());
    EXPECT_FALSE(pending.deciding().value());
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/stock/m0/approve"), 1);
    // One read comes from load and one from the reload after the approval; the busy calls add
    // none.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/stock/pending"), 2);
}

TEST_F(StockPendingTest, AnEntryReviewedElsewhereReloadsAndOtherRefusalsKeepTheList)
{
    servePending(1);
    m_server.on("POST", "/v2/dealers/d1/stock/m0/approve",
                ScriptedResponse::json(404, R"({"error": {"code": "stockMovementNotFound"}})"));
    m_server.on("POST", "/v2/dealers/d1/stock/m0/decline",
                ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"));
    StockPendingCubit pending(QStringLiteral("d1"));
    runTask(pending.load());
    const auto approved = runTask(pending.approve(QStringLiteral("m0")));
    EXPECT_EQ(approved.end, WriteEnd::refused);
    EXPECT_EQ(approved.code(), u"stockMovementNotFound");
    // This code means the shown list is out of date, so the refusal still triggers a second read.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/stock/pending"), 2);
    const auto declined = runTask(pending.decline(QStringLiteral("m0")));
    EXPECT_EQ(declined.code(), u"boom");
    // Another refusal says nothing about the list, so the count stays at 2 and the loaded list
    // remains in place.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/stock/pending"), 2);
    EXPECT_TRUE(pending.state().is<StockPendingLoaded>());
}

TEST_F(StockHoldersTest, ARetryAfterADroppedConnectionCarriesTheSameKey)
{
    m_server.onSequence("POST", "/v2/dealers/d1/stock",
                        {ScriptedResponse::dropped(),
                         ScriptedResponse::json(201, R"({"id": "m1"})"),
                         ScriptedResponse::json(201, R"({"id": "m2"})")});
    StockEntryCubit entries(QStringLiteral("d1"));
    const StockEntryRequest entry{.brandId = QStringLiteral("b1"),
                                  .direction = QStringLiteral("in"),
                                  .counterparty = QStringLiteral("company"),
                                  .qtyFull = 3};
    const auto lost = runTask(entries.add(entry));
    // The connection broke before an answer, so it is unknown whether the entry was stored. That
    // is why the end is unverified and not refused, and why the retry needs the same key.
    EXPECT_EQ(lost.end, WriteEnd::unverified);
    // Moving the clock makes the check meaningful: a key made anew for the retry would carry
    // 00:00:05 and differ from the first one.
    m_clock.advance(std::chrono::seconds(5));
    const auto retried = runTask(entries.add(entry));
    EXPECT_TRUE(retried.written());
    // A new entry is a new key.
    m_clock.advance(std::chrono::seconds(5));
    runTask(entries.add(entry));
    const QList<RecordedRequest> &posts = m_server.requests();
    ASSERT_EQ(posts.size(), 3);
    const auto keyOf = [](const RecordedRequest &request) {
        return ordered_json::parse(request.body.toStdString())["idempotencyKey"].get<std::string>();
    };
    EXPECT_EQ(keyOf(posts[0]), "2026-01-01T00:00:00.000Z-d1");
    EXPECT_EQ(keyOf(posts[1]), keyOf(posts[0]));
    // The confirmed write ended the use of the old key. The third entry has equal contents but
    // takes its key from the clock, now two steps of five seconds on.
    EXPECT_EQ(keyOf(posts[2]), "2026-01-01T00:00:10.000Z-d1");
    EXPECT_EQ(entries.state(), WritePhase::idle);
}

}  // namespace
}  // namespace vorna::test
