// The paged list holder against a scripted repository whose answers take scripted times
// on the fake clock, so that they can arrive out of order.
#include "core/bloc/paged_list_cubit.h"

#include "core/network/api_exception.h"
#include "core/utils/clock.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vorna::PagedListStatus;
using vorna::PageResult;
using State = vorna::PagedListState<int>;

// What the repository answers to one request, in the order the requests come.
struct Reply
{
    std::chrono::milliseconds delay{0};
    std::vector<int> items{};
    bool hasMore = false;
    QString errorCode{};                   // an ApiException with this code
    const char *brokenDocument = nullptr;  // any other exception with this text
};

struct Request
{
    int page;
    int pageSize;
    bool fresh;
    bool operator==(const Request &) const = default;
};

struct Script
{
    std::deque<Reply> replies;
    std::vector<Request> requests;
    int answered = 0;
};

// A short-lived value over a shared script, as repositories hold their client.
class ScriptedRepository final
{
public:
    explicit ScriptedRepository(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {}

    ScriptedRepository fresh() const
    {
        ScriptedRepository copy = *this;
        copy.m_fresh = true;
        return copy;
    }

    QCoro::Task<PageResult<int>> page(int page, int pageSize) const
    {
        // The members are read before the first suspension only.
        const std::shared_ptr<Script> script = m_script;
        script->requests.push_back({page, pageSize, m_fresh});
        const Reply reply = script->replies.front();
        script->replies.pop_front();
        co_await vorna::Clock::current().sleep(reply.delay);
        ++script->answered;
        if (!reply.errorCode.isEmpty())
            throw vorna::ApiException(500, reply.errorCode, QString());
        if (reply.brokenDocument)
            throw std::runtime_error(reply.brokenDocument);
        co_return PageResult<int>{reply.items, reply.hasMore};
    }

private:
    std::shared_ptr<Script> m_script;
    bool m_fresh = false;
};

using ListCubit = vorna::PagedListCubit<int, ScriptedRepository>;

class PagedListCubitTest : public testing::Test
{
protected:
    std::unique_ptr<ListCubit> makeCubit(std::vector<Reply> replies)
    {
        m_script->replies.assign(replies.begin(), replies.end());
        auto cubit =
            std::make_unique<ListCubit>(ScriptedRepository(m_script), &ScriptedRepository::page, 2);
        m_subscription =
            cubit->listen([this](const State &state) { m_statuses.push_back(state.status); });
        return cubit;
    }

    vorna::test::FakeClock m_clock;
    std::shared_ptr<Script> m_script = std::make_shared<Script>();
    std::vector<PagedListStatus> m_statuses;
    vorna::Subscription m_subscription;
};

enum class Step { load, refresh, more, wait0, wait100, wait300 };

TEST_F(PagedListCubitTest, ReadsInTurnAndTheLatestFirstPageWins)
{
    using enum PagedListStatus;
    using enum Step;
    const Reply firstPage{.items = {1, 2}, .hasMore = true};
    const Reply lastPage{.items = {3}};
    const Reply failure{.errorCode = QStringLiteral("networkError")};
    const struct
    {
        const char *name;
        std::vector<Reply> replies;
        std::vector<Step> steps;
        State expected;
        std::vector<PagedListStatus> statuses;
        std::vector<Request> requests;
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
        m_statuses.clear();
        const auto cubit = makeCubit(c.replies);
        for (const Step step : c.steps) {
            switch (step) {
            case load:
                cubit->load();
                break;
            case refresh:
                cubit->refresh();
                break;
            case more:
                cubit->loadMore();
                break;
            case wait0:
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
        EXPECT_EQ(m_script->answered, int(c.requests.size()));
    }
}

TEST_F(PagedListCubitTest, AHolderDestroyedWhileItReadsTakesNoAnswer)
{
    for (const Step pending : {Step::load, Step::more}) {
        SCOPED_TRACE(pending == Step::load ? "first page" : "next page");
        *m_script = {};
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
        m_statuses.clear();
        cubit.reset();
        m_clock.advance(100ms);
        EXPECT_EQ(m_script->answered, pending == Step::more ? 2 : 1);
        EXPECT_TRUE(m_statuses.empty());
    }
}

TEST(PagedListCubit, PagesHaveTwentyItemsUnlessTheListSaysOtherwise)
{
    auto script = std::make_shared<Script>();
    const ListCubit cubit(ScriptedRepository(script), &ScriptedRepository::page);
    EXPECT_EQ(cubit.pageSize(), 20);
}

}  // namespace
