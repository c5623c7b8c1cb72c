// A read that a page or holder starts for its Owner (ApiServiceV2::ownedBy) ends in flight once
// the owner is gone and nobody else waits for it; reads of nobody and writes run to their end.
#include "core/bloc/cubit.h"
#include "core/bloc/owner.h"
#include "core/bloc/page_result.h"
#include "core/bloc/paged_list_cubit.h"
#include "core/network/api_repository.h"
#include "core/network/api_service_v2.h"

#include "api_fixture.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {
namespace owner_cancel {

using Json = nlohmann::ordered_json;
using vorna::test::ScriptedResponse;

const QString kOk = QStringLiteral(R"({"ok":true})");

QString textOf(const vorna::Outcome<Json> &answer)
{
    return answer ? QString::fromStdString(answer->dump()) : answer.error().code();
}

class SlowRepository final : public vorna::ApiRepository<SlowRepository>
{
public:
    QCoro::Task<Json> read(QString path) const { return api().get(std::move(path)); }
    QCoro::Task<Json> write(QString path) const
    {
        return api().post(std::move(path), Json::object());
    }
};

// A holder that reads one path, or writes to it, for its owner, and keeps what came back.
class ReaderCubit final : public vorna::Cubit<QString>
{
public:
    ReaderCubit()
        : Cubit<QString>(QString())
    {}

    void read(QString path) { vorna::launch(run(std::move(path), false)); }
    void write(QString path) { vorna::launch(run(std::move(path), true)); }

private:
    QCoro::Task<void> run(QString path, bool write)
    {
        const vorna::Owner owner = this->owner();
        const SlowRepository repository = m_repository.ownedBy(owner);
        QCoro::Task<Json> call = write ? repository.write(path) : repository.read(path);
        const vorna::Outcome<Json> answer = co_await owner.attempt(std::move(call));
        emit(textOf(answer));
    }

    SlowRepository m_repository;
};

// A page's coroutine that reads one path through Owner(this).
class ReaderPage final : public QObject
{
public:
    void read(QString path) { vorna::launch(run(std::move(path))); }
    std::optional<QString> body;

private:
    QCoro::Task<void> run(QString path)
    {
        const vorna::Owner owner(this);
        const vorna::ApiServiceV2 api = vorna::ApiServiceV2().ownedBy(owner);
        const vorna::Outcome<Json> answer = co_await owner.attempt(api.get(path));
        body = textOf(answer);
    }
};

// The paged list framework reads its pages for its holder.
using SlowList = vorna::PagedListCubit<int, SlowRepository>;
QCoro::Task<vorna::PageResult<int>> readSlowPage(SlowRepository repository)
{
    co_await repository.read(QStringLiteral("/list"));
    co_return vorna::PageResult<int>{.items = {1}};
}
QCoro::Task<vorna::PageResult<int>> fetchSlowPage(const SlowRepository &repository, int, int)
{
    return readSlowPage(repository);
}

// A coroutine of nobody that keeps the value it read.
QCoro::Task<void> readFreely(QString path, std::shared_ptr<std::optional<QString>> into)
{
    try {
        const Json body = co_await vorna::ApiServiceV2().get(path);
        *into = QString::fromStdString(body.dump());
    } catch (const vorna::ApiException &error) {
        *into = error.code();
    }
}

class OwnerCancelTest : public vorna::test::ApiFixture
{
protected:
    OwnerCancelTest()
    {
        for (const QByteArray path : {"/slow", "/other", "/list"}) {
            answer("GET", path, 200, kOk.toUtf8());
            answer("POST", path, 200, kOk.toUtf8());
        }
        hold();
    }

    // Until releaseAndSettle().
    void hold()
    {
        for (const QByteArray path : {"/slow", "/other", "/list"}) {
            m_server.hold("GET", "/v2" + path);
            m_server.hold("POST", "/v2" + path);
        }
    }

    void waitForRequests(int count)
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return int(m_server.requests().size()) >= count; }, 3000));
    }
    bool launchedEnd(std::size_t before, int ms = 1000)
    {
        return QTest::qWaitFor([&] { return vorna::launchedRunning() == before; }, ms);
    }
    void releaseAndSettle()
    {
        m_server.releaseHeld();
        QTest::qWait(100);
    }
};

TEST_F(OwnerCancelTest, AHolderAPageAndAPagedListThatGoEndTheirReadsInFlight)
{
    const std::size_t before = vorna::launchedRunning();
    auto holder = std::make_unique<ReaderCubit>();
    holder->read(QStringLiteral("/slow"));
    auto page = std::make_unique<ReaderPage>();
    page->read(QStringLiteral("/other"));
    auto list = std::make_unique<SlowList>(SlowRepository(), &fetchSlowPage);
    list->load();
    waitForRequests(3);
    ASSERT_EQ(m_server.heldOpen(), 3);
    holder.reset();
    page.reset();
    list.reset();
    // Nothing resumes inside an owner's destructor: the reads end on the next turn.
    EXPECT_EQ(vorna::launchedRunning(), before + 3);
    EXPECT_TRUE(launchedEnd(before));
    // The client dropped the connections before any answer was sent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.heldOpen() == 0; }, 1000));
    EXPECT_EQ(m_server.heldCount(), 3);
    releaseAndSettle();
}

TEST_F(OwnerCancelTest, AJoinedReadEndsOnlyWhenNobodyWaitsForItAnyMore)
{
    const struct
    {
        const char *name;
        bool secondHolder;  // another holder joins the read, before the first goes
        bool freeReader;    // a caller of nobody joins it
        bool joinsLate;     // another holder joins in the turn the first one went
    } cases[] = {
        {"a second holder gets its answer", true, false, false},
        {"a caller of nobody gets its answer", false, true, false},
        {"a holder that joins before the read ends gets its answer", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        vorna::ApiServiceV2::clearMemoryCache();
        hold();
        const std::size_t before = vorna::launchedRunning();
        auto first = std::make_unique<ReaderCubit>();
        first->read(QStringLiteral("/slow"));
        waitForRequests(1);
        auto second = std::make_unique<ReaderCubit>();
        if (c.secondHolder)
            second->read(QStringLiteral("/slow"));
        auto freely = std::make_shared<std::optional<QString>>();
        if (c.freeReader)
            vorna::launch(readFreely(QStringLiteral("/slow"), freely));
        QTest::qWait(20);
        first.reset();
        if (c.joinsLate)
            second->read(QStringLiteral("/slow"));
        QTest::qWait(50);
        EXPECT_EQ(m_server.heldOpen(), 1);  // the read runs on
        releaseAndSettle();
        EXPECT_TRUE(launchedEnd(before));
        EXPECT_EQ(m_server.requestCount("GET", "/v2/slow"), 1);  // joined: asked once
        if (c.secondHolder || c.joinsLate) {
            EXPECT_EQ(second->state(), kOk);
        }
        if (c.freeReader) {
            EXPECT_EQ(*freely, kOk);
        }
    }
}

TEST_F(OwnerCancelTest, WritesAndReadsOfNobodyRunToTheirEnd)
{
    const std::size_t before = vorna::launchedRunning();
    auto writer = std::make_unique<ReaderCubit>();
    writer->write(QStringLiteral("/slow"));
    auto freely = std::make_shared<std::optional<QString>>();
    vorna::launch(readFreely(QStringLiteral("/other"), freely));
    waitForRequests(2);
    writer.reset();
    QTest::qWait(100);
    EXPECT_EQ(m_server.heldOpen(), 2);
    EXPECT_EQ(vorna::launchedRunning(), before + 2);
    releaseAndSettle();
    EXPECT_TRUE(launchedEnd(before));
    EXPECT_EQ(*freely, kOk);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/slow"), 1);
}

// The read's answer is refused until the token is renewed; the owner goes while it is.
TEST_F(OwnerCancelTest, AReadEndedDuringATokenRenewalIsNeitherSentAgainNorJoined)
{
    m_server.onRequest("GET", "/v2/renewed", [](const vorna::test::RecordedRequest &request) {
        return request.header("Authorization") == "Bearer new"
                   ? ScriptedResponse::json(200, R"({"ok":true})")
                   : ScriptedResponse::json(401, R"({"error":{"code":"tokenExpired"}})");
    });
    m_server.on("POST", "/v2/auth/refresh",
                ScriptedResponse::json(200, R"({"accessToken":"new","refreshToken":"r2"})"));
    m_server.hold("POST", "/v2/auth/refresh");
    signIn(QStringLiteral("old"), QStringLiteral("r1"));
    const std::size_t before = vorna::launchedRunning();
    auto first = std::make_unique<ReaderCubit>();
    first->read(QStringLiteral("/renewed"));
    waitForRequests(2);  // the read, refused, and the renewal
    first.reset();
    QTest::qWait(50);
    // A second holder's identical read starts a read of its own.
    auto second = std::make_unique<ReaderCubit>();
    second->read(QStringLiteral("/renewed"));
    waitForRequests(3);
    releaseAndSettle();
    EXPECT_TRUE(launchedEnd(before));
    EXPECT_EQ(second->state(), kOk);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/refresh"), 1);
    int withNew = 0;
    for (const auto &request : m_server.requests())
        withNew += request.path == "/v2/renewed" && request.header("Authorization") == "Bearer new";
    EXPECT_EQ(withNew, 1);  // the second holder's retry alone
    EXPECT_EQ(m_server.requestCount("GET", "/v2/renewed"), 3);
}

}  // namespace owner_cancel
}  // namespace
