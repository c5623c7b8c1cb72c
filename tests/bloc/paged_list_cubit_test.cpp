// The paged list holder against a scripted repository whose answers take scripted times
// on the fake clock, so that they can arrive out of order.
#include "core/bloc/paged_list_cubit.h"

#include "fake_clock.h"
#include "run_task.h"
#include "scripted_page_repository.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vorna::PagedListStatus;
using State = vorna::PagedListState<int>;
using vorna::test::PageReply;
using vorna::test::PageRequest;
using vorna::test::PageScript;
using vorna::test::ScriptedRepository;

using ListCubit = vorna::PagedListCubit<int, ScriptedRepository>;

// Each test fills the script with replies, drives one holder at a time and moves the fake clock to
// let answers arrive. No real time passes.
class PagedListCubitTest : public testing::Test
{
protected:
    // Replies are used up in the order of the requests, whatever their delay. The page size is 2,
    // which is the second number in the expected requests.
    std::unique_ptr<ListCubit> makeCubit(std::vector<PageReply> replies)
    {
        m_script->replies.assign(replies.begin(), replies.end());
        auto cubit =
            std::make_unique<ListCubit>(ScriptedRepository(m_script), &ScriptedRepository::page, 2);
        // Subscribed after construction, so the initial status is not in the record. The
        // assignment also drops the subscription to the previous holder.
        m_subscription =
            cubit->listen([this](const State &state) { m_statuses.push_back(state.status); });
        return cubit;
    }

    vorna::test::FakeClock m_clock;
    // Shared with the repository inside the holder, so requests and answers can still be counted
    // after the holder is destroyed.
    std::shared_ptr<PageScript> m_script = std::make_shared<PageScript>();
    std::vector<PagedListStatus> m_statuses;
    vorna::Subscription m_subscription;
};

// The waits advance the clock by that many milliseconds, and wait0 releases the answers that are
// due at once.
enum class Step { load, refresh, more, wait0, wait100, wait300 };

// Each row plays its steps on a fresh holder, then compares the final state, every published
// status and every request. A newer first page or refresh makes older reads obsolete, whichever
// answer comes first.
TEST_F(PagedListCubitTest, ReadsInTurnAndTheLatestFirstPageWins)
{
    using enum PagedListStatus;
    using enum Step;
    const PageReply firstPage{.items = {1, 2}, .hasMore = true};
    // Leaves hasMore at its default, which the expected states treat as no further page.
    const PageReply lastPage{.items = {3}};
    const PageReply failure{.errorCode = QStringLiteral("networkError")};
    // Take the row where an older first page comes after a newer refresh. The load's answer is due
    // at 300 ms and the refresh's at 100 ms. The first wait delivers item 7, the second moves the
    // clock to 400 ms and delivers 1 and 2, which must change nothing. Loading appears only once
    // in that row, because the refresh publishes a state equal to the one already there.
    const struct
    {
        const char *name;
        std::vector<PageReply> replies;
        std::vector<Step> steps;
        // Fields a row does not name keep their defaults. A row without an error code therefore
        // also checks that an earlier failure was cleared, as in the retry.
        State expected;
        std::vector<PagedListStatus> statuses;
        // Page number, page size and whether the read must be fresh. Only a refresh sets the last
        // one.
        std::vector<PageRequest> requests;
    } cases[] = {
        {"the first page",
         {firstPage},
         {load, wait0},
         {.items = {1, 2}, .status = loaded, .page = 1, .hasMore = true},
         {loading, loaded},
         {{1, 2, false}}},
        {"the next page is appended",
         {firstPage, lastPage},
         {load, wait0, more, wait0},
         {.items = {1, 2, 3}, .status = loaded, .page = 2},
         {loading, loaded, loadingMore, loaded},
         {{1, 2, false}, {2, 2, false}}},
        {"more is ignored while a read runs and after the last page",
         {firstPage, lastPage},
         {more, load, more, wait0, more, more, wait0, more},
         {.items = {1, 2, 3}, .status = loaded, .page = 2},
         {loading, loaded, loadingMore, loaded},
         {{1, 2, false}, {2, 2, false}}},
        {"a refresh reads fresh and keeps the items while it runs",
         {firstPage, {.items = {7}}},
         {load, wait0, refresh, wait0},
         {.items = {7}, .status = loaded, .page = 1},
         {loading, loaded, loading, loaded},
         {{1, 2, false}, {1, 2, true}}},
        {"an older first page arriving after a newer refresh is dropped",
         {{.delay = 300ms, .items = {1, 2}, .hasMore = true}, {.delay = 100ms, .items = {7}}},
         {load, refresh, wait100, wait300},
         {.items = {7}, .status = loaded, .page = 1},
         {loading, loaded},
         {{1, 2, false}, {1, 2, true}}},
        {"an older refresh arriving after a newer load is dropped",
         {{.delay = 300ms, .items = {1, 2}, .hasMore = true}, {.delay = 100ms, .items = {7}}},
         {refresh, load, wait100, wait300},
         {.items = {7}, .status = loaded, .page = 1},
         {loading, loaded},
         {{1, 2, true}, {1, 2, false}}},
        {"a next page arriving after a reload is dropped",
         {firstPage,
          {.delay = 300ms, .items = {3, 4}, .hasMore = true},
          {.delay = 100ms, .items = {7, 8}, .hasMore = true}},
         {load, wait0, more, load, wait100, wait300},
         {.items = {7, 8}, .status = loaded, .page = 1, .hasMore = true},
         {loading, loaded, loadingMore, loading, loaded},
         {{1, 2, false}, {2, 2, false}, {1, 2, false}}},
        {"a next page failing after a refresh is dropped",
         {firstPage,
          {.delay = 300ms, .errorCode = QStringLiteral("networkError")},
          {.delay = 100ms, .items = {7}}},
         {load, wait0, more, refresh, wait100, wait300},
         {.items = {7}, .status = loaded, .page = 1},
         {loading, loaded, loadingMore, loading, loaded},
         {{1, 2, false}, {2, 2, false}, {1, 2, true}}},
        {"a failed first page, then a retry",
         {failure, firstPage},
         {load, wait0, more, load, wait0},
         {.items = {1, 2}, .status = loaded, .page = 1, .hasMore = true},
         {loading, failed, loading, loaded},
         {{1, 2, false}, {1, 2, false}}},
        {"a failed next page keeps the items and is asked for again",
         {firstPage, failure, lastPage},
         {load, wait0, more, wait0, more, wait0},
         {.items = {1, 2, 3}, .status = loaded, .page = 2},
         {loading, loaded, loadingMore, failed, loadingMore, loaded},
         {{1, 2, false}, {2, 2, false}, {2, 2, false}}},
        {"a failed refresh keeps the items",
         {firstPage, failure},
         {load, wait0, refresh, wait0},
         {.items = {1, 2},
          .status = failed,
          .errorCode = QStringLiteral("networkError"),
          .page = 1,
          .hasMore = true},
         {loading, loaded, loading, failed},
         {{1, 2, false}, {1, 2, true}}},
        {"a document that could not be read fails with its code",
         {{.brokenDocument = "type error"}},
         {load, wait0},
         {.status = failed, .errorCode = QStringLiteral("type error")},
         {loading, failed},
         {{1, 2, false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        *m_script = {};
        // The rows share the fixture, so the script and the record both start empty for each of
        // them.
        m_statuses.clear();
        const auto cubit = makeCubit(c.replies);
        for (const Step step : c.steps) {
            switch (step) {
            case load:
                cubit->load();
                break;
            case refresh:
                // refresh() returns a task. Launching it lets the row go on to its next step while
                // the read is pending.
                vorna::launch(cubit->refresh());
                break;
            case more:
                cubit->loadMore();
                break;
            case wait0:
                // Even an answer without delay waits for the clock to move. That lets a row ask
                // for more while the first page is still being read and see the request ignored.
                m_clock.advance(0ms);
                break;
            case wait100:
                m_clock.advance(100ms);
                break;
            case wait300:
                m_clock.advance(300ms);
                break;
            }
        }
        EXPECT_EQ(cubit->state(), c.expected);
        EXPECT_EQ(m_statuses, c.statuses);
        EXPECT_EQ(m_script->requests, c.requests);
        // Every request was answered, so the obsolete answers did arrive and were dropped, not
        // merely still outstanding.
        EXPECT_EQ(m_script->answered, int(c.requests.size()));
    }
}

TEST_F(PagedListCubitTest, AHolderDestroyedWhileItReadsTakesNoAnswer)
{
    for (const Step pending : {Step::load, Step::more}) {
        SCOPED_TRACE(pending == Step::load ? "first page" : "next page");
        *m_script = {};
        // The next-page round uses the first reply at once and destroys the holder during the
        // second. The first-page round removes the first reply, so that its only read is a delayed
        // one.
        auto cubit = makeCubit({{.items = {1, 2}, .hasMore = true},
                                {.delay = 100ms, .items = {3}},
                                {.delay = 100ms, .items = {3}}});
        if (pending == Step::more) {
            cubit->load();
            m_clock.advance(0ms);
            cubit->loadMore();
        } else {
            m_clock.advance(0ms);
            m_script->replies.pop_front();
            cubit->load();
        }
        // Forgets the statuses published while setting up, so that the check at the end sees only
        // what comes after the destruction.
        m_statuses.clear();
        cubit.reset();
        m_clock.advance(100ms);
        // The repository still finishes its reads: two in the next-page round, one in the other.
        EXPECT_EQ(m_script->answered, pending == Step::more ? 2 : 1);
        EXPECT_TRUE(m_statuses.empty());
    }
}

TEST_F(PagedListCubitTest, ARefreshCompletesWhenItsReadHasEnded)
{
    auto cubit = makeCubit({{.delay = 100ms, .items = {7}}, {.delay = 100ms}});
    // The task is kept, not launched, so that the test can see when it completes. The read has
    // already begun, since the clock alone brings it to its end.
    QCoro::Task<void> shown = cubit->refresh();
    m_clock.advance(50ms);
    EXPECT_FALSE(shown.isReady());
    m_clock.advance(50ms);
    EXPECT_TRUE(shown.isReady());

    // The holder goes while this read is pending. Its task must still end, with an exception that
    // tells the caller so, and not wait for ever.
    QCoro::Task<void> gone = cubit->refresh();
    cubit.reset();
    m_clock.advance(100ms);
    EXPECT_THROW(vorna::test::runTask(std::move(gone)), vorna::OwnerGone);
}

TEST_F(PagedListCubitTest, TheNextPageFollowsThePageAnAnswerNamesAndTheStateKeepsItsSummary)
{
    using CountedCubit = vorna::PagedListCubit<int, ScriptedRepository, vorna::NoListQuery, int>;
    // The first answer calls itself page 3 although page 1 was asked for. The next request is
    // therefore for page 4, and the last load starts again at page 1.
    m_script->replies = {{.delay = 100ms, .items = {1, 2}, .hasMore = true, .page = 3, .total = 9},
                         {.items = {3}, .hasMore = true, .total = 10},
                         {.items = {7}, .total = 1}};
    CountedCubit cubit(ScriptedRepository(m_script), &ScriptedRepository::countedPage, 2);
    // Completes with its read as refresh() does, but the request it sends is not marked fresh.
    QCoro::Task<void> first = cubit.reload();
    m_clock.advance(50ms);
    EXPECT_FALSE(first.isReady());
    m_clock.advance(50ms);
    ASSERT_TRUE(first.isReady());
    using Counted = vorna::PagedListState<int, int>;
    EXPECT_EQ(cubit.state(), (Counted{.items = {1, 2},
                                      .status = PagedListStatus::loaded,
                                      .page = 3,
                                      .hasMore = true,
                                      .summary = 9}));
    // An answer that names no page is the page asked for.
    cubit.loadMore();
    m_clock.advance(0ms);
    // Items are appended while the summary is replaced: 9 becomes 10.
    EXPECT_EQ(cubit.state(), (Counted{.items = {1, 2, 3},
                                      .status = PagedListStatus::loaded,
                                      .page = 4,
                                      .hasMore = true,
                                      .summary = 10}));
    // A new first page replaces the items, the page and the summary, so nothing of the three items
    // before it remains.
    cubit.load();
    m_clock.advance(0ms);
    EXPECT_EQ(cubit.state(),
              (Counted{.items = {7}, .status = PagedListStatus::loaded, .page = 1, .summary = 1}));
    EXPECT_EQ(m_script->requests,
              (std::vector<PageRequest>{{1, 2, false}, {4, 2, false}, {1, 2, false}}));
}

TEST(PagedListCubit, PagesHaveTwentyItemsUnlessTheListSaysOtherwise)
{
    // Nothing is read here, so an empty script is enough. Leaving out the third constructor
    // argument selects the default page size.
    auto script = std::make_shared<PageScript>();
    const ListCubit cubit(ScriptedRepository(script), &ScriptedRepository::page);
    EXPECT_EQ(cubit.pageSize(), 20);
}

}  // namespace
