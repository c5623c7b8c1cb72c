// The inbox holder over its repository and the fake server: paging, marking, offline and
// what survives a restart.
#include "features/notification/presentation/notification_cubit.h"

#include "core/utils/json_file_store.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using InboxStatus = NotificationState::Status;

// n entries with ids prefix1.., unseen.
ordered_json entries(const std::string &prefix, int n)
{
    ordered_json items = ordered_json::array();
    for (int i = 1; i <= n; ++i)
        items.push_back({{"_id", prefix + std::to_string(i)},
                         {"notification", "Entry " + prefix + std::to_string(i)},
                         {"notificationType", "OrderAccepted"},
                         {"seen", false},
                         {"createdAt", "2026-12-01T10:00:00Z"},
                         {"data", {{"orderId", "o" + std::to_string(i)}}}});
    return items;
}

class NotificationCubitTest : public AppFixture
{
protected:
    std::unique_ptr<NotificationCubit> makeCubit()
    {
        return std::make_unique<NotificationCubit>(NotificationRepository(), &m_connectivity,
                                                   &m_stateStore);
    }
    void answerPages(std::vector<ordered_json> pages)
    {
        m_server.onRequest(
            "GET", "/v2/notifications", [pages = std::move(pages)](const RecordedRequest &request) {
                const QUrlQuery query(QString::fromUtf8(request.rawQuery));
                const int page = query.queryItemValue(QStringLiteral("page")).toInt();
                if (page < 1 || page > int(pages.size()))
                    return ScriptedResponse::json(500, R"({"error":{"code":"boom"}})");
                return ScriptedResponse::json(200,
                                              QByteArray::fromStdString(pages[page - 1].dump()));
            });
    }
    QList<QByteArray> pageQueries() const
    {
        QList<QByteArray> queries;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/notifications")
                queries.push_back(request.rawQuery);
        }
        return queries;
    }
    void loadMore(NotificationCubit &cubit)
    {
        cubit.loadMoreNotifications();
        ASSERT_TRUE(
            waitUntil([&] { return !cubit.state().loadingMore && launchedRunning() == 0; }));
    }
};

TEST_F(NotificationCubitTest, PagesFollowTheAnswersPageAndStopWhereTheServerSaysTheyEnd)
{
    // The first answer names no page: the page asked for stands.
    answerPages({{{"items", entries("a", 20)}, {"hasMore", true}},
                 {{"items", entries("b", 3)}, {"page", 2}}});
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    ASSERT_EQ(cubit->state().status, InboxStatus::success);
    EXPECT_EQ(cubit->state().items.size(), 20u);
    EXPECT_TRUE(cubit->state().hasMore);
    EXPECT_EQ(cubit->state().currentPage, 1);

    loadMore(*cubit);
    EXPECT_EQ(cubit->state().items.size(), 23u);
    EXPECT_EQ(cubit->state().items.back().id, u"b3");
    EXPECT_FALSE(cubit->state().hasMore);  // absent: false
    EXPECT_EQ(cubit->state().currentPage, 2);

    loadMore(*cubit);  // the end: nothing is asked
    EXPECT_EQ(pageQueries(), (QList<QByteArray>{"page=1&limit=20", "page=2&limit=20"}));
}

TEST_F(NotificationCubitTest, AFailedFurtherPageShowsTheListAsItWasAndTheNextTryAsksAgain)
{
    answerPages({{{"items", entries("a", 2)}, {"hasMore", true}, {"page", 1}}});
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    const NotificationState before = cubit->state();
    loadMore(*cubit);
    EXPECT_EQ(cubit->state(), before);
    loadMore(*cubit);
    EXPECT_EQ(pageQueries().size(), 3);
}

TEST_F(NotificationCubitTest, AFirstPageThatFailsIsTheErrorWithItsCode)
{
    m_server.on("GET", "/v2/notifications",
                ScriptedResponse::json(404, R"({"error":{"code":"notificationNotFound"}})"));
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    EXPECT_EQ(cubit->state().status, InboxStatus::error);
    EXPECT_EQ(cubit->state().code, u"notificationNotFound");
}

TEST_F(NotificationCubitTest, MarkingAllPostsAllTrueAndMarkingOnePostsItsIdIgnoringFailure)
{
    answerPages({{{"items", entries("a", 3)}}});
    m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(200, "{}"));
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    runTask(cubit->seenAll());
    EXPECT_FALSE(cubit->state().hasUnseen());
    EXPECT_EQ(cubit->state().items.size(), 3u);
    EXPECT_EQ(m_server.requests().back().body, R"({"all":true})");

    cubit->seen(QStringLiteral("a2"));
    ASSERT_TRUE(
        waitUntil([&] { return m_server.requestCount("POST", "/v2/notifications/seen") == 2; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"ids":["a2"]})");

    m_server.on("POST", "/v2/notifications/seen",
                ScriptedResponse::json(500, R"({"error":{"code":"notificationSeenNotUpdated"}})"));
    const NotificationState shown = cubit->state();
    cubit->seen(QStringLiteral("a1"));
    ASSERT_TRUE(waitUntil([&] { return launchedRunning() == 0; }));
    EXPECT_EQ(cubit->state(), shown);
    runTask(cubit->seenAll());
    EXPECT_EQ(cubit->state().status, InboxStatus::error);
    EXPECT_EQ(cubit->state().code, u"notificationSeenNotUpdated");
}

TEST_F(NotificationCubitTest, OfflineEveryOperationDoesNothing)
{
    answerPages({{{"items", entries("a", 2)}, {"hasMore", true}}});
    m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(200, "{}"));
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    const NotificationState shown = cubit->state();
    m_server.clearRequests();
    m_connectivity.setOnline(false);
    runTask(cubit->getNotification());
    runTask(cubit->seenAll());
    cubit->seen(QStringLiteral("a1"));
    loadMore(*cubit);
    EXPECT_EQ(cubit->state(), shown);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(NotificationCubitTest, AFirstPageReadAgainDropsAFurtherPageStillInFlight)
{
    m_server.onRequest("GET", "/v2/notifications", [](const RecordedRequest &request) {
        const bool second = request.rawQuery.startsWith("page=2");
        ScriptedResponse response =
            ScriptedResponse::json(200, QByteArray::fromStdString(ordered_json{
                                            {"items", entries(second ? "old" : "new", 2)},
                                            {"hasMore", true}}.dump()));
        if (second)
            response.delay = std::chrono::milliseconds(200);
        return response;
    });
    auto cubit = makeCubit();
    runTask(cubit->getNotification());
    cubit->loadMoreNotifications();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().loadingMore; }));
    runTask(cubit->getNotification());
    ASSERT_TRUE(waitUntil([&] { return launchedRunning() == 0; }));
    ASSERT_EQ(cubit->state().items.size(), 2u);
    EXPECT_EQ(cubit->state().items.front().id, u"new1");
}

TEST_F(NotificationCubitTest, WhatHappensWhileAFurtherPageIsReadOutlivesItsAnswer)
{
    const struct
    {
        const char *name;
        int secondPageStatus;
        int seenStatus;
        bool markOne;  // else mark all
        InboxStatus status;
        std::size_t items;
        bool firstSeen;
    } cases[] = {
        {"an entry opened stays seen when the page fails", 500, 200, true, InboxStatus::success, 2,
         true},
        {"a failed mark-all is not undone by the page", 200, 500, false, InboxStatus::error, 0,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.onRequest("GET", "/v2/notifications", [&c](const RecordedRequest &request) {
            if (!request.rawQuery.startsWith("page=2"))
                return ScriptedResponse::json(
                    200, QByteArray::fromStdString(
                             ordered_json{{"items", entries("a", 2)}, {"hasMore", true}}.dump()));
            ScriptedResponse response = ScriptedResponse::json(
                c.secondPageStatus,
                QByteArray::fromStdString(ordered_json{{"items", entries("b", 2)}}.dump()));
            response.delay = std::chrono::milliseconds(200);
            return response;
        });
        m_server.on("POST", "/v2/notifications/seen", ScriptedResponse::json(c.seenStatus, "{}"));
        auto cubit = makeCubit();
        runTask(cubit->getNotification());
        cubit->loadMoreNotifications();
        ASSERT_TRUE(waitUntil([&] { return cubit->state().loadingMore; }));
        if (c.markOne)
            cubit->markSeenLocally(QStringLiteral("a1"));
        else
            runTask(cubit->seenAll());
        ASSERT_TRUE(waitUntil([&] { return launchedRunning() == 0; }));
        ASSERT_EQ(cubit->state().status, c.status);
        ASSERT_EQ(cubit->state().items.size(), c.items);
        EXPECT_FALSE(cubit->state().loadingMore);
        if (c.items) {
            EXPECT_EQ(cubit->state().items.front().seen, c.firstSeen);
        }
    }
}

TEST_F(NotificationCubitTest, OnlyASuccessIsKeptAndSignOutForgetsIt)
{
    answerPages({{{"items", entries("a", 2)}, {"hasMore", true}, {"page", 1}}});
    {
        auto cubit = makeCubit();
        runTask(cubit->getNotification());
    }
    // A restart shows the stored inbox before any request, even offline.
    m_connectivity.setOnline(false);
    auto restored = makeCubit();
    ASSERT_EQ(restored->state().status, InboxStatus::success);
    EXPECT_EQ(restored->state().items.size(), 2u);
    EXPECT_TRUE(restored->state().hasMore);
    EXPECT_EQ(restored->state().items[0].createdAt,
              QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));

    // A failure leaves the stored inbox as it was.
    m_connectivity.setOnline(true);
    m_server.on("GET", "/v2/notifications", ScriptedResponse::json(500, "{}"));
    runTask(restored->getNotification());
    EXPECT_EQ(restored->state().status, InboxStatus::error);
    EXPECT_EQ(makeCubit()->state().items.size(), 2u);

    restored->reset();
    EXPECT_EQ(restored->state().status, InboxStatus::initial);
    EXPECT_EQ(makeCubit()->state().status, InboxStatus::initial);

    // Stored text that does not read as an inbox starts empty.
    const struct
    {
        const char *name;
        ordered_json stored;
        std::optional<int> page;
    } stored[] = {
        {"no list", {{"hasMore", true}}, std::nullopt},
        {"a text page",
         {{"NotificationModel", ordered_json::array()}, {"currentPage", "2"}},
         std::nullopt},
        {"defaults", {{"NotificationModel", ordered_json::array()}}, 1},
    };
    for (const auto &testCase : stored) {
        SCOPED_TRACE(testCase.name);
        m_stateStore.write(NotificationCubit::storageKey(), testCase.stored);
        const auto cubit = makeCubit();
        if (testCase.page) {
            EXPECT_EQ(cubit->state().status, InboxStatus::success);
            EXPECT_EQ(cubit->state().currentPage, *testCase.page);
            EXPECT_FALSE(cubit->state().hasMore);
        } else {
            EXPECT_EQ(cubit->state().status, InboxStatus::initial);
        }
    }
}

TEST(NotificationModel, ReadsLenientlyAndItsOwnTypeAndAudienceWinOverItsData)
{
    const NotificationModel model = NotificationModel::fromMap(ordered_json{
        {"_id", 7},
        {"notificationType", "OrderCancelled"},
        {"audience", "merchant"},
        {"createdAt", "yesterday"},
        {"data",
         {{"notificationType", "ClaimPaid"}, {"audience", "customer"}, {"orderId", "o9"}}}});
    EXPECT_EQ(model.id, u"7");
    EXPECT_FALSE(model.seen);
    EXPECT_TRUE(model.createdAt.isValid());  // unreadable: the current time
    EXPECT_EQ(model.target().notificationType, u"OrderCancelled");
    EXPECT_EQ(model.target().audience, NotificationAudience::merchant);
    EXPECT_EQ(model.target().orderId, QStringLiteral("o9"));
    EXPECT_EQ(NotificationModel::fromMap(model.toMap()), model);
    EXPECT_EQ(NotificationModel::fromMap(ordered_json("not an object")).target().notificationType,
              u"");
}

}  // namespace
}  // namespace vorna::test
