// Holders and pages whose owner goes away while a request is still pending.
#include "core/bloc/cubit.h"
#include "core/bloc/owner.h"
#include "core/network/api_exception.h"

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

    // Nothing after the await touches a member: the reply is a local and the counter is static.
    QCoro::Task<QByteArray> list()
    {
        QNetworkAccessManager &network = m_network;
        const QUrl url = m_base.resolved(QUrl(QStringLiteral("/orders")));
        // The unique pointer owns the reply, so it is deleted on the normal return and on the
        // throw alike.
        std::unique_ptr<QNetworkReply> reply(co_await network.get(QNetworkRequest(url)));
        // Counted before the status check, so that a failed answer also ends the waiting in
        // answerArrived().
        ++answersArrived;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            throw vorna::ApiException(500, QStringLiteral("serverError"), QString());
        co_return reply->readAll();
    }

    // Static, so that it can still be read when the repository that counted is gone. SetUp() sets
    // it back to zero because the tests share it.
    static inline int answersArrived = 0;

private:
    QNetworkAccessManager &m_network;
    QUrl m_base;
};

// The body carries the answer when loaded and the error code when failed.
struct OrdersState
{
    enum class Status { initial, loading, loaded, failed } status = Status::initial;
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

    // Returns at the first suspension, by which time the loading state is already published.
    void load() { vorna::launch(run()); }

private:
    QCoro::Task<void> run()
    {
        // Taken before the first await, while the holder certainly exists. Once the holder is
        // destroyed, the lines after the await must not run, as emit() would then touch freed
        // memory.
        const vorna::Owner owner = this->owner();
        emit({OrdersState::Status::loading, {}});
        // The second argument keeps the repository alive for as long as the call runs, even if the
        // holder that shares it goes first. A failure comes back as a value and not as an
        // exception, so it can be turned into a state.
        auto body = co_await owner.attempt(m_repository->list(), m_repository);
        if (!body)
            co_return emit({OrdersState::Status::failed, body.error().code().toUtf8()});
        emit({OrdersState::Status::loaded, *body});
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

    void refreshTitle() { vorna::launch(titleFromServer()); }

private:
    QCoro::Task<void> titleFromServer()
    {
        // Here the page itself is the owner, not its holder. call() yields the body directly, so
        // there is no error branch, and an exception ends in launch().
        const vorna::Owner owner(this);
        const QByteArray body = co_await owner.call(m_repository->list(), m_repository);
        setWindowTitle(QString::fromUtf8(body));
    }

    // The order of the members matters. The holder is built first and copies the shared pointer
    // before the next member moves it away. Destruction runs backwards, so the subscription ends
    // before the holder does.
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
        // The delay leaves the tests time to destroy or close the holder while the request is
        // still pending.
        m_server.on("GET", "/orders",
                    ScriptedResponse{.status = 200,
                                     .headers = {},
                                     .body = "[1,2]",
                                     .delay = std::chrono::milliseconds(150),
                                     .dropConnection = false});
    }

    // Waits until the repository has resumed with the answer, not merely until the server was
    // asked, so the checks come after the moment at which a late answer could do harm.
    bool answerArrived(int count)
    {
        return vorna::test::waitUntil(
            [count] { return OrdersRepository::answersArrived == count; });
    }

    // Declared in order of dependence: the repository keeps a reference to the network manager and
    // uses the server's address, so it is built last and released first.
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
    // One request comes from the holder and one from the page's title. Both have to be under way
    // before the page is destroyed.
    ASSERT_TRUE(
        vorna::test::waitUntil([&] { return m_server.requestCount("GET", "/orders") == 2; }));
    page.reset();  // the holder goes with its page
    ASSERT_TRUE(answerArrived(2));
    // Both answers came in, yet no loaded state follows the loading one.
    EXPECT_EQ(seen, std::vector{OrdersState::Status::loading});
    EXPECT_FALSE(spy.isActive());
}

TEST_F(HolderLifetimeTest, AHolderClosedWhileItLoadsDropsTheAnswer)
{
    OrdersCubit cubit(m_repository);
    cubit.load();
    EXPECT_EQ(cubit.state().status, OrdersState::Status::loading);
    // Unlike the destroyed page above, the holder still exists here, so the answer is dropped
    // because the holder is closed and the last state stays loading.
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

namespace {

TEST_F(HolderLifetimeTest, AFailedCallBecomesTheHoldersErrorState)
{
    // Replaces the delayed answer from SetUp() for this test.
    m_server.on("GET", "/orders", ScriptedResponse::json(500, "{}"));
    OrdersCubit cubit(m_repository);
    cubit.load();
    ASSERT_TRUE(answerArrived(1));
    EXPECT_EQ(cubit.state(), (OrdersState{OrdersState::Status::failed, "serverError"}));
}

TEST_F(HolderLifetimeTest, ARepositoryPinnedByTheCallOutlivesItsHolder)
{
    std::weak_ptr<OrdersRepository> repository = m_repository;
    // Emptying the fixture's pointer leaves the holder and its running call as the only owners.
    auto cubit = std::make_unique<OrdersCubit>(std::exchange(m_repository, nullptr));
    cubit->load();
    cubit.reset();
    // The holder is gone, so only the pending call can still be keeping the repository alive.
    EXPECT_FALSE(repository.expired());
    ASSERT_TRUE(answerArrived(1));
    // The count goes up while the call is still running, and its share of the repository is
    // released only when it finishes, hence a second wait.
    EXPECT_TRUE(vorna::test::waitUntil([&] { return repository.expired(); }));
}

TEST(LaunchTest, AnExceptionOfABackgroundTaskIsLoggedNotThrownIntoTheEventLoop)
{
    bool ran = false;
    // The closure has a name because a coroutine lambda reads its captures from the closure
    // object, which must outlive the task. The co_return is never reached, but it is what makes
    // the body a coroutine.
    const auto failing = [&]() -> QCoro::Task<void> {
        ran = true;
        throw std::runtime_error("boom");
        co_return;
    };
    EXPECT_NO_THROW(vorna::launch(failing()));
    // Shows that the body really ran up to its throw, without which the check above would prove
    // nothing.
    EXPECT_TRUE(ran);
}

}  // namespace
