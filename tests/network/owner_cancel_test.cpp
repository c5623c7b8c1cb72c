// Reads of the client end in flight when the Owner of the coroutine that started them goes,
// unless someone else still waits for them; writes and reads of no owner run to their end.
#include "core/bloc/cubit.h"
#include "core/bloc/owner.h"
#include "core/network/api_service_v2.h"

#include "api_fixture.h"
#include "run_task.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
namespace owner_cancel {

using Json = nlohmann::ordered_json;

struct ReadState
{
    QString body;
    bool operator==(const ReadState &) const = default;
};

// A holder that reads one path, or writes to it, and shows what came back.
class ReaderCubit final : public vorna::Cubit<ReadState>
{
public:
    ReaderCubit()
        : Cubit<ReadState>(ReadState{})
    {}

    void read(QString path) { vorna::launch(run(std::move(path), false)); }
    void write(QString path) { vorna::launch(run(std::move(path), true)); }

private:
    QCoro::Task<void> run(QString path, bool write)
    {
        const vorna::Owner owner = this->owner();
        const vorna::ApiServiceV2 api;
        QCoro::Task<Json> call = write ? api.post(path, Json::object()) : api.get(path);
        auto answer = co_await owner.attempt(std::move(call));
        emit({answer ? QString::fromStdString(answer->dump()) : answer.error().code()});
    }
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
        const vorna::ApiServiceV2 api;
        auto answer = co_await owner.attempt(api.get(path));
        body = answer ? QString::fromStdString(answer->dump()) : answer.error().code();
    }
};

// A coroutine of no owner that keeps the value it read.
QCoro::Task<void> readFreely(QString path, std::shared_ptr<std::optional<QString>> into)
{
    const vorna::ApiServiceV2 api;
    try {
        const Json body = co_await api.get(path);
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
        for (const QByteArray path : {"/slow", "/other"}) {
            answer("GET", path, 200, R"({"ok":true})");
            answer("POST", path, 200, R"({"ok":true})");
            m_server.hold("GET", "/v2" + path);
            m_server.hold("POST", "/v2" + path);
        }
    }

    void waitForRequests(int count)
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return int(m_server.requests().size()) >= count; }, 3000));
    }
    // Whether the launched coroutines end by themselves, the server's answers still held.
    bool endWithoutAnswer(std::size_t before)
    {
        return QTest::qWaitFor([&] { return vorna::launchedRunning() == before; }, 1000);
    }
    void releaseAndSettle()
    {
        m_server.releaseHeld();
        QTest::qWait(100);
    }
};

TEST_F(OwnerCancelTest, AHolderOrPageThatGoesEndsItsReadInFlight)
{
    const std::size_t before = vorna::launchedRunning();
    auto holder = std::make_unique<ReaderCubit>();
    holder->read(QStringLiteral("/slow"));
    auto page = std::make_unique<ReaderPage>();
    page->read(QStringLiteral("/other"));
    waitForRequests(2);
    holder.reset();
    page.reset();
    EXPECT_TRUE(endWithoutAnswer(before));
    EXPECT_EQ(m_server.heldCount(), 2);  // the server never answered
    releaseAndSettle();
}

TEST_F(OwnerCancelTest, AReadEndsOnlyWhenNobodyWaitsForItAnyMore)
{
    const struct
    {
        const char *name;
        bool secondHolder;  // another holder joins the same read
        bool freeReader;    // a caller without an owner joins it
        bool firstStays;    // the first holder stays
    } cases[] = {
        {"a second holder keeps it", true, false, false},
        {"a caller without an owner keeps it", false, true, false},
        {"the holder that stays gets its answer", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        vorna::ApiServiceV2::clearMemoryCache();
        auto first = std::make_unique<ReaderCubit>();
        first->read(QStringLiteral("/slow"));
        waitForRequests(1);
        auto second = std::make_unique<ReaderCubit>();
        if (c.secondHolder)
            second->read(QStringLiteral("/slow"));
        auto freely = std::make_shared<std::optional<QString>>();
        if (c.freeReader)
            vorna::launch(readFreely(QStringLiteral("/slow"), freely));
        if (!c.firstStays)
            first.reset();
        QTest::qWait(50);
        releaseAndSettle();
        EXPECT_EQ(m_server.requestCount("GET", "/v2/slow"), 1);  // joined, asked once
        if (c.secondHolder) {
            EXPECT_EQ(second->state().body, u"{\"ok\":true}");
        }
        if (c.freeReader) {
            EXPECT_EQ(*freely, u"{\"ok\":true}");
        }
        if (c.firstStays) {
            EXPECT_EQ(first->state().body, u"{\"ok\":true}");
        }
    }
}

TEST_F(OwnerCancelTest, WritesAndReadsStartedOutsideTheOwnerRunToTheirEnd)
{
    const std::size_t before = vorna::launchedRunning();
    auto writer = std::make_unique<ReaderCubit>();
    writer->write(QStringLiteral("/slow"));
    auto reader = std::make_unique<ReaderCubit>();
    reader->read(QStringLiteral("/slow"));
    // Started while the reader waits: not the reader's.
    auto freely = std::make_shared<std::optional<QString>>();
    vorna::launch(readFreely(QStringLiteral("/other"), freely));
    waitForRequests(3);
    writer.reset();
    reader.reset();
    // The read of the reader ends; the write and the free read wait for their answers.
    EXPECT_FALSE(endWithoutAnswer(before));
    EXPECT_EQ(vorna::launchedRunning(), before + 2);
    releaseAndSettle();
    EXPECT_EQ(vorna::launchedRunning(), before);
    EXPECT_EQ(*freely, u"{\"ok\":true}");
    EXPECT_EQ(m_server.requestCount("POST", "/v2/slow"), 1);
}

}  // namespace owner_cancel
}  // namespace
