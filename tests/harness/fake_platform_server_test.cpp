/*
 * Sends real HTTP requests through QNetworkAccessManager to an in-process server and checks both
 * sides: what the client receives and what the server records. Each test scripts its answers
 * first, then builds URLs on baseUrl() and runs the send() coroutine to its end with runTask().
 * The results come back as plain values, so they can be compared after the reply is gone.
 */
#include "fake_platform_server.h"
#include "run_task.h"

#include <QCoro/QCoroNetworkReply>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace vorna::test;
using namespace std::chrono_literals;

namespace {

// Holds copies of what the tests compare, because send() destroys the reply when it returns. A
// status of 0 means that no HTTP status arrived.
struct Answer
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray etag;
};

QCoro::Task<Answer> send(QNetworkAccessManager &network, QByteArray method, QUrl url,
                         QByteArray body = {})
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer abc");
    // Qt leaves deleting the reply to the caller. The coroutine frame owns it across the co_await
    // and until the fields below are read.
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    co_await reply.get();
    // Without a response the status attribute is an invalid QVariant, which toInt() turns into 0.
    // The dropped connection below relies on this.
    co_return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->error(), reply->readAll(), reply->rawHeader("ETag")};
}

TEST(FakePlatformServerTest, AnswersFromTheScriptAndRecordsEveryRequest)
{
    FakePlatformServer server;
    QNetworkAccessManager network;
    ScriptedResponse brands = ScriptedResponse::json(200, R"({"items":[]})");
    brands.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"v1\"")));
    server.on("GET", "/v2/brands", brands);
    // Two answers for three requests: the first POST gets 401, the second 200, and the third gets
    // 200 again because the last answer repeats.
    server.onSequence("POST", "/v2/auth/refresh",
                      {ScriptedResponse::json(401, R"({"error":{"code":"rejected"}})"),
                       ScriptedResponse::json(200, R"({"accessToken":"n"})")});

    QUrl url = server.baseUrl();
    url.setPath(QStringLiteral("/v2/brands"));
    url.setQuery(QStringLiteral("page=1&q=a%20b"));
    const Answer got = runTask(send(network, "GET", url));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, R"({"items":[]})");
    EXPECT_EQ(got.etag, "\"v1\"");

    QUrl refresh = server.baseUrl();
    refresh.setPath(QStringLiteral("/v2/auth/refresh"));
    EXPECT_EQ(runTask(send(network, "POST", refresh, R"({"refreshToken":"r"})")).status, 401);
    EXPECT_EQ(runTask(send(network, "POST", refresh, "{}")).status, 200);
    EXPECT_EQ(runTask(send(network, "POST", refresh, "{}")).status, 200);

    QUrl unknown = server.baseUrl();
    unknown.setPath(QStringLiteral("/v2/nothing"));
    // A route without a script answers 404 but is still recorded, which makes five requests: one
    // GET, three POST and this DELETE.
    EXPECT_EQ(runTask(send(network, "DELETE", unknown)).status, 404);

    ASSERT_EQ(server.requests().size(), 5);
    const RecordedRequest &first = server.requests().front();
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.path, "/v2/brands");
    // The query is compared as sent, so %20 must not be decoded to a space.
    EXPECT_EQ(first.rawQuery, "page=1&q=a%20b");
    EXPECT_EQ(first.header("authorization"), "Bearer abc");
    EXPECT_EQ(server.requests()[1].body, R"({"refreshToken":"r"})");
    EXPECT_EQ(server.requestCount("POST", "/v2/auth/refresh"), 3);
}

TEST(FakePlatformServerTest, DelaysAndDropsConnectionsOnRequest)
{
    FakePlatformServer server;
    QNetworkAccessManager network;
    ScriptedResponse slow = ScriptedResponse::json(200, "{}");
    slow.delay = 150ms;
    server.on("GET", "/slow", slow);
    server.on("GET", "/drop", ScriptedResponse::dropped());

    QUrl url = server.baseUrl();
    url.setPath(QStringLiteral("/slow"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(runTask(send(network, "GET", url)).status, 200);
    // The bound is 10 ms below the scripted 150 ms, which tolerates a timer that ends slightly
    // early.
    EXPECT_GE(timer.elapsed(), 140);

    url.setPath(QStringLiteral("/drop"));
    const Answer dropped = runTask(send(network, "GET", url));
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
}

}  // namespace
