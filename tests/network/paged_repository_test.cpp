// A paged list holder over a repository of the current API: pages as query parameters,
// plain reads from the memory cache and refreshes past it.
#include "api_fixture.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/network/api_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using vorna::PagedListStatus;
using vorna::PageResult;
using vorna::test::ScriptedResponse;

// Turns a document such as {"items":[1,2],"hasNext":true} into a page. A missing key or a value of
// another type makes nlohmann throw, and the exception leaves through the task; the wrong-shape
// case below depends on that.
class DeliveryNumbersRepository final : public vorna::ApiRepository<DeliveryNumbersRepository>
{
public:
    QCoro::Task<PageResult<int>> page(int page, int pageSize) const
    {
        // A named local lives in the coroutine's frame, so the client is still there when the body
        // arrives.
        const vorna::ApiServiceV2 client = api();
        // An ordered object keeps its keys as written, which gives "page=1&limit=20", the exact
        // text the tests compare.
        const Json query = {{"page", page}, {"limit", pageSize}};
        const Json body = co_await client.get(QStringLiteral("/deliveries"), query);
        PageResult<int> result;
        // Iterating a JSON string yields that string once, so "items":"none" fails in get<int>()
        // instead of passing for an empty page.
        for (const Json &number : body.at("items"))
            result.items.push_back(number.get<int>());
        result.hasMore = body.at("hasNext").get<bool>();
        co_return result;
    }
};

using DeliveryNumbersCubit = vorna::PagedListCubit<int, DeliveryNumbersRepository>;

class PagedRepositoryTest : public vorna::test::ApiFixture
{
protected:
    PagedRepositoryTest()
    {
        m_server.onRequest(
            "GET", "/v2/deliveries", [](const vorna::test::RecordedRequest &request) {
                const bool first = request.rawQuery.contains("page=1");
                return ScriptedResponse::json(200, first ? R"({"items":[1,2],"hasNext":true})"
                                                         : R"({"items":[3],"hasNext":false})");
            });
    }
    // Waits out both loading states, so it serves load() and loadMore() alike. The ASSERT leaves
    // only this helper: after a timeout the test itself goes on.
    void settle(DeliveryNumbersCubit &cubit)
    {
        ASSERT_TRUE(vorna::test::waitUntil([&] {
            return cubit.state().status != PagedListStatus::loading &&
                   cubit.state().status != PagedListStatus::loadingMore;
        }));
    }
    QList<QByteArray> queries() const
    {
        QList<QByteArray> sent;
        for (const auto &request : m_server.requests())
            sent << request.rawQuery;
        return sent;
    }

    // Built before the constructor's body scripts the server, so loading has to wait for the
    // tests.
    DeliveryNumbersCubit m_cubit{DeliveryNumbersRepository(), &DeliveryNumbersRepository::page};
};

TEST_F(PagedRepositoryTest, LoadsReadTheCacheRefreshesReadTheServerAndPagesFollow)
{
    m_cubit.load();
    settle(m_cubit);
    m_cubit.load();
    settle(m_cubit);
    // Two loads but one request: the second was answered from the memory cache.
    EXPECT_EQ(queries(), QList<QByteArray>{"page=1&limit=20"});

    vorna::test::runTask(m_cubit.refresh());
    // The refresh asks for page 1 again although the cache holds it.
    EXPECT_EQ(queries().size(), 2);
    m_cubit.loadMore();
    settle(m_cubit);
    EXPECT_EQ(queries().last(), "page=2&limit=20");
    EXPECT_EQ(m_cubit.state().items, (std::vector{1, 2, 3}));
    EXPECT_FALSE(m_cubit.state().hasMore);
}

TEST_F(PagedRepositoryTest, FailuresOfTheServerAndOfTheDocumentEndInTheFailedStatus)
{
    const struct
    {
        const char *name;
        ScriptedResponse response;
        bool apiCode;
    } cases[] = {
        {"an error answer",
         ScriptedResponse::json(404, R"({"error":{"code":"notFound","message":"x"}})"), true},
        {"a document of the wrong shape", ScriptedResponse::json(200, R"({"items":"none"})"),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.on("GET", "/v2/deliveries", c.response);
        // Without this, a body kept from an earlier load could answer in place of the case's
        // response.
        vorna::ApiServiceV2::clearMemoryCache();
        m_cubit.load();
        settle(m_cubit);
        EXPECT_EQ(m_cubit.state().status, PagedListStatus::failed);
        // Only the error answer brings a code from the server; for the misshapen document it is
        // enough that some code is set.
        if (c.apiCode)
            EXPECT_EQ(m_cubit.state().errorCode, QStringLiteral("notFound"));
        else
            EXPECT_FALSE(m_cubit.state().errorCode.isEmpty());
        EXPECT_TRUE(m_cubit.state().items.empty());
    }
}

}  // namespace
