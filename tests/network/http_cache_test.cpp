#include "api_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiServiceV2;
using vorna::HttpCache;
using vorna::test::jwt;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

ScriptedResponse withHeaders(QByteArray body, vorna::test::HeaderList headers, int status = 200)
{
    ScriptedResponse response = ScriptedResponse::json(status, std::move(body));
    response.headers += headers;
    return response;
}

class HttpCacheTest : public vorna::test::ApiFixture
{
protected:
    // The GET goes past the memory cache, so only the disk cache can answer it.
    Json fetch(const QString &path) { return runTask(ApiServiceV2().get(path, true)); }
    int entryFiles() const
    {
        return QDir(m_cacheFolder.filePath(QStringLiteral("http_cache")))
            .entryList(QDir::Files)
            .size();
    }
    QString keyOf(const QString &path, const QString &token = {}) const
    {
        vorna::HttpHeaders headers;
        if (!token.isEmpty())
            headers.set("Authorization", "Bearer " + token.toUtf8());
        return vorna::cacheKeyFor(QUrl(m_server.baseUrl().toString() + "/v2" + path), headers);
    }
};

TEST_F(HttpCacheTest, AccountOrderAndAuthPathsAreNeverStored)
{
    struct Case
    {
        const char *path;
        const char *route;
        int requests;
    };
    const Case cases[] = {
        {"/me", "/me", 2},
        {"/me?x=1", "/me", 2},
        {"/orders", "/orders", 2},
        {"/orders/7", "/orders/7", 2},
        {"/auth", "/auth", 2},
        {"/menu", "/menu", 1},
        {"/ordersummary", "/ordersummary", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        m_server.on("GET", QByteArray("/v2") + c.route,
                    withHeaders("{}", {{"Cache-Control", "max-age=600"}}));
        const int filesBefore = entryFiles();
        fetch(QString::fromLatin1(c.path));
        fetch(QString::fromLatin1(c.path));
        EXPECT_EQ(count("GET", c.route), c.requests);
        EXPECT_EQ(entryFiles() - filesBefore, c.requests == 1 ? 1 : 0);
        m_server.clearRequests();
    }
}

TEST_F(HttpCacheTest, EachUserHasAnEntryOfTheirOwn)
{
    m_server.on("GET", "/v2/brands", withHeaders("[]", {{"Cache-Control", "max-age=600"}}));
    const QString first = jwt({{"sub", "u1"}});
    const QString second = jwt({{"sub", "u2"}});
    signIn(first, QStringLiteral("r"));
    fetch(QStringLiteral("/brands"));
    signIn(second, QStringLiteral("r"));
    fetch(QStringLiteral("/brands"));
    EXPECT_EQ(count("GET", "/brands"), 2);
    EXPECT_EQ(entryFiles(), 2);
    signIn(first, QStringLiteral("r"));
    fetch(QStringLiteral("/brands"));
    fetch(QStringLiteral("/brands?page=2"));
    EXPECT_EQ(count("GET", "/brands"), 3);
    EXPECT_EQ(entryFiles(), 3);
    EXPECT_NE(keyOf(QStringLiteral("/brands"), first), keyOf(QStringLiteral("/brands"), second));
}

TEST_F(HttpCacheTest, KeyIsTheDigestOfUserAndUrl)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:1/v2/brands?a=1"));
    const auto digest = [&](const QByteArray &user) {
        return QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(user + "|" + url.toEncoded()),
                                     QCryptographicHash::Sha256)
                .toHex());
    };
    struct Case
    {
        const char *name;
        QByteArray authorization;
        QByteArray user;
    };
    const Case cases[] = {
        {"bearer with sub", "Bearer " + jwt({{"sub", "u7"}}).toLatin1(), "u7"},
        {"no header", {}, "anonymous"},
        {"other scheme", "Basic " + jwt({{"sub", "u7"}}).toLatin1(), "anonymous"},
        {"undecodable", "Bearer a.!!!.c", "anonymous"},
        {"empty sub", "Bearer " + jwt({{"sub", ""}}).toLatin1(), "anonymous"},
        {"sub not a text", "Bearer " + jwt({{"sub", 7}}).toLatin1(), "anonymous"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vorna::HttpHeaders headers;
        if (!c.authorization.isEmpty())
            headers.set("authorization", c.authorization);
        EXPECT_EQ(vorna::cacheKeyFor(url, headers), digest(c.user));
    }
}

TEST_F(HttpCacheTest, StoredAnswerRescuesOnlyAFailedConnection)
{
    // Qt sends a GET again once when a kept-alive connection drops, so the server's
    // answer is switched by hand rather than by a sequence.
    ScriptedResponse next = ScriptedResponse::json(200, R"([{"id":1}])");
    m_server.onRequest("GET", "/v2/brands",
                       [&](const vorna::test::RecordedRequest &) { return next; });
    // Stored without freshness: every later GET goes to the server.
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::parse(R"([{"id":1}])"));
    next = ScriptedResponse::dropped();
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::parse(R"([{"id":1}])"));
    next = ScriptedResponse::json(503, R"({"error":{"code":"down"}})");
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"), true)).status(), 503);
    next = ScriptedResponse::dropped();
    runTask(HttpCache::clear());
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"), true)).code(),
              QStringLiteral("networkError"));
}

TEST_F(HttpCacheTest, SigningOutEmptiesTheStore)
{
    ScriptedResponse next = ScriptedResponse::json(200, "[]");
    m_server.onRequest("GET", "/v2/brands",
                       [&](const vorna::test::RecordedRequest &) { return next; });
    fetch(QStringLiteral("/brands"));
    EXPECT_EQ(entryFiles(), 1);
    next = ScriptedResponse::dropped();
    runTask(vorna::secureStorage().clearTokens());
    EXPECT_EQ(entryFiles(), 0);
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"), true)).code(),
              QStringLiteral("networkError"));

    // An answer that arrives after the sign-out is not kept.
    ScriptedResponse late = withHeaders("[]", {{"Cache-Control", "max-age=600"}});
    late.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/late", late);
    ApiServiceV2 api;
    QCoro::Task<Json> running = api.get(QStringLiteral("/late"), true);
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count("GET", "/late") == 1; }));
    runTask(vorna::secureStorage().clearTokens());
    runTask(std::move(running));
    EXPECT_EQ(entryFiles(), 0);
}

TEST_F(HttpCacheTest, RevalidationWithValidatorsRefreshesTheStoredAnswer)
{
    m_server.onRequest("GET", "/v2/brands", [](const vorna::test::RecordedRequest &request) {
        if (request.header("If-None-Match") == "\"v1\"" &&
            request.header("If-Modified-Since") == "Wed, 31 Dec 2025 00:00:00 GMT")
            return withHeaders({}, {{"Cache-Control", "max-age=60"}}, 304);
        return withHeaders(R"([{"id":1}])", {{"ETag", "\"v1\""},
                                             {"Last-Modified", "Wed, 31 Dec 2025 00:00:00 GMT"},
                                             {"Cache-Control", "no-cache"}});
    });
    const Json expected = Json::parse(R"([{"id":1}])");
    EXPECT_EQ(fetch(QStringLiteral("/brands")), expected);
    EXPECT_EQ(fetch(QStringLiteral("/brands")), expected);
    EXPECT_EQ(count("GET", "/brands"), 2);
    EXPECT_TRUE(m_server.requests().front().header("If-None-Match").isEmpty());
    // The 304 replaced no-cache by max-age=60: fresh for a minute.
    m_clock.advance(std::chrono::seconds(59));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), expected);
    EXPECT_EQ(count("GET", "/brands"), 2);
    m_clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), expected);
    EXPECT_EQ(count("GET", "/brands"), 3);
}

TEST_F(HttpCacheTest, FreshnessFollowsTheAnswersHeaders)
{
    // The fake clock starts at 2026-01-01 00:00:00 UTC and runs on from case to case.
    struct Case
    {
        const char *name;
        vorna::test::HeaderList headers;
        int secondsLater;
        bool servedFromStore;
    };
    const Case cases[] = {
        {"Expires after Date",
         {{"Date", "Thu, 01 Jan 2026 00:00:00 GMT"}, {"Expires", "Thu, 01 Jan 2026 00:01:00 GMT"}},
         59,
         true},
        {"max-age, inside", {{"Cache-Control", "max-age=60"}}, 59, true},
        {"max-age, at its end", {{"Cache-Control", "max-age=60"}}, 60, false},
        {"Age counts", {{"Cache-Control", "max-age=60"}, {"Age", "30"}}, 31, false},
        {"max-age wins over Expires",
         {{"Cache-Control", "max-age=10"}, {"Expires", "Thu, 01 Jan 2026 01:00:00 GMT"}},
         20,
         false},
        {"invalid Expires", {{"Expires", "0"}}, 0, false},
        {"no-store", {{"Cache-Control", "no-store, max-age=60"}}, 1, false},
        {"no-cache", {{"Cache-Control", "no-cache, max-age=60"}}, 1, false},
        {"no freshness, no heuristics",
         {{"Last-Modified", "Thu, 01 Jan 2015 00:00:00 GMT"}},
         1,
         false},
        {"Vary: *", {{"Cache-Control", "max-age=60"}, {"Vary", "*"}}, 1, false},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/item" + QByteArray::number(++index);
        m_server.on("GET", "/v2" + path, withHeaders("{}", c.headers));
        fetch(QString::fromLatin1(path));
        m_clock.advance(std::chrono::seconds(c.secondsLater));
        fetch(QString::fromLatin1(path));
        EXPECT_EQ(count("GET", path), c.servedFromStore ? 1 : 2);
    }
}

TEST_F(HttpCacheTest, AnUnreadableEntryCountsAsAbsentAndIsReplaced)
{
    m_server.on("GET", "/v2/brands", withHeaders("[1]", {{"Cache-Control", "max-age=600"}}));
    const QString folder = m_cacheFolder.filePath(QStringLiteral("http_cache"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile damaged(QDir(folder).filePath(keyOf(QStringLiteral("/brands"))));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("VHC1 not an entry");
    damaged.close();
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({1}));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({1}));
    EXPECT_EQ(count("GET", "/brands"), 1);
}

TEST_F(HttpCacheTest, WithoutACacheFolderEntriesStayInMemory)
{
    HttpCache::setCacheDirectoryPath(std::nullopt);
    m_server.on("GET", "/v2/brands", withHeaders("[2]", {{"Cache-Control", "max-age=600"}}));
    fetch(QStringLiteral("/brands"));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({2}));
    EXPECT_EQ(count("GET", "/brands"), 1);
    EXPECT_EQ(entryFiles(), 0);
}

TEST_F(HttpCacheTest, ASuccessfulWriteDropsTheStoredAnswerOfItsUrl)
{
    m_server.on("GET", "/v2/brands/3", withHeaders("{}", {{"Cache-Control", "max-age=600"}}));
    answer("PUT", "/brands/3", 200, "{}");
    fetch(QStringLiteral("/brands/3"));
    runTask(ApiServiceV2().put(QStringLiteral("/brands/3"), Json{{"name", "x"}}));
    fetch(QStringLiteral("/brands/3"));
    EXPECT_EQ(count("GET", "/brands/3"), 2);
}

}  // namespace
