// Holders and pages whose owner goes away while a request is still pending.
#include "core/bloc/cubit.h"
#include "core/bloc/lifetime_guard.h"

#include "fake_platform_server.h"
#include "run_task.h"

#include <QCoro/QCoroNetworkReply>

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vorna::test::FakePlatformServer;
using vorna::test::ScriptedResponse;

// A short-lived repository of the test: one GET against the fake server.
class OrdersRepository final
{
public:
    OrdersRepository(QNetworkAccessManager &network, QUrl base)
        : m_network(network)
        , m_base(std::move(base))
    {}

    QCoro::Task<QByteArray> list()
    {
        QNetworkAccessManager &network = m_network;
        const QUrl url = m_base.resolved(QUrl(QStringLiteral("/orders")));
        std::unique_ptr<QNetworkReply> reply(co_await network.get(QNetworkRequest(url)));
        ++answersArrived;
        co_return reply->readAll();
    }

    static inline int answersArrived = 0;

private:
    QNetworkAccessManager &m_network;
    QUrl m_base;
};

struct OrdersState
{
    enum class Status { initial, loading, loaded } status = Status::initial;
    QByteArray body;
    bool operator==(const OrdersState &) const = default;
};

class OrdersCubit final : public vorna::Cubit<OrdersState>
{
public:
    explicit OrdersCubit(std::shared_ptr<OrdersRepository> repository)
        : Cubit<OrdersState>(OrdersState{})
        , m_repository(std::move(repository))
    {}

    void load() { run(); }

private:
    QCoro::Task<void> run()
    {
        const vorna::LifetimeGuard guard = lifetime();
        const std::shared_ptr<OrdersRepository> repository = m_repository;
        try {
            emit({OrdersState::Status::loading, {}});
            const QByteArray body = co_await repository->list();
            if (!guard)
                co_return;
            emit({OrdersState::Status::loaded, body});
        } catch (...) {
        }
    }

    std::shared_ptr<OrdersRepository> m_repository;
};

// A page that owns a holder of its own, listens to it and awaits a request itself.
class OrdersPage final : public QWidget
{
public:
    OrdersPage(std::shared_ptr<OrdersRepository> repository)
        : m_cubit(repository)
        , m_repository(std::move(repository))
        , m_label(new QLabel(this))
    {
        m_subscription = m_cubit.listen(
            [this](const OrdersState &state) { m_label->setText(QString::fromUtf8(state.body)); });
    }

    OrdersCubit &cubit() { return m_cubit; }

    QCoro::Task<void> refreshTitle()
    {
        const vorna::LifetimeGuard guard(this);
        const std::shared_ptr<OrdersRepository> repository = m_repository;
        try {
            const QByteArray body = co_await repository->list();
            if (!guard)
                co_return;
            setWindowTitle(QString::fromUtf8(body));
        } catch (...) {
        }
    }

private:
    OrdersCubit m_cubit;
    std::shared_ptr<OrdersRepository> m_repository;
    QLabel *m_label;
    vorna::Subscription m_subscription;
};

class HolderLifetimeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OrdersRepository::answersArrived = 0;
        m_server.on("GET", "/orders",
                    ScriptedResponse{.status = 200,
                                     .headers = {},
                                     .body = "[1,2]",
                                     .delay = std::chrono::milliseconds(150),
                                     .dropConnection = false});
    }

    bool answerArrived(int count)
    {
        return vorna::test::waitUntil(
            [count] { return OrdersRepository::answersArrived == count; });
    }

    FakePlatformServer m_server;
    QNetworkAccessManager m_network;
    std::shared_ptr<OrdersRepository> m_repository =
        std::make_shared<OrdersRepository>(m_network, m_server.baseUrl());
};

TEST_F(HolderLifetimeTest, APageDestroyedWhileItsHolderLoadsNeitherCrashesNorPublishes)
{
    auto page = std::make_unique<OrdersPage>(m_repository);
    std::vector<OrdersState::Status> seen;
    vorna::Subscription spy =
        page->cubit().listen([&](const OrdersState &state) { seen.push_back(state.status); });
    page->cubit().load();
    page->refreshTitle();
    ASSERT_TRUE(
        vorna::test::waitUntil([&] { return m_server.requestCount("GET", "/orders") == 2; }));
    page.reset();  // the holder goes with its page
    ASSERT_TRUE(answerArrived(2));
    EXPECT_EQ(seen, std::vector{OrdersState::Status::loading});
    EXPECT_FALSE(spy.isActive());
}

TEST_F(HolderLifetimeTest, AHolderClosedWhileItLoadsDropsTheAnswer)
{
    OrdersCubit cubit(m_repository);
    cubit.load();
    EXPECT_EQ(cubit.state().status, OrdersState::Status::loading);
    cubit.close();  // its page was left
    ASSERT_TRUE(answerArrived(1));
    EXPECT_EQ(cubit.state().status, OrdersState::Status::loading);
}

TEST_F(HolderLifetimeTest, AHolderThatStaysPublishesTheAnswer)
{
    OrdersPage page(m_repository);
    page.cubit().load();
    ASSERT_TRUE(answerArrived(1));
    EXPECT_EQ(page.cubit().state(), (OrdersState{OrdersState::Status::loaded, "[1,2]"}));
    EXPECT_EQ(page.findChild<QLabel *>()->text(), QStringLiteral("[1,2]"));
}

}  // namespace
