/*
 * Runs the HTTP cache against a scripted local server and judges it by the requests that reach the
 * server, the files in the cache folder and the answers handed back. Some tests go through the
 * REST client, others through a pipeline with just the cache in front of the transport, and a few
 * use the store, its key function or the date parser directly. The store is reached through static
 * functions of HttpCache, so these ways work on the same entries. Freshness and age are tested by
 * advancing the fixture's fake clock instead of waiting.
 */
#include "api_fixture.h"

#include "core/network/http_date.h"
#include "core/network/http_pipeline.h"
#include "core/network/network_transport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiServiceV2;
using vorna::HttpCache;
using vorna::test::jwt;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

// The headers are added to those that json() has set, not put in their place, and a name may occur
// twice, which the Age tests use to send two fields of one name.
ScriptedResponse withHeaders(QByteArray body, vorna::test::HeaderList headers, int status = 200)
{
    ScriptedResponse response = ScriptedResponse::json(status, std::move(body));
    response.headers += headers;
    return response;
}

// Adds two ways into the cache, fetch() through the REST client and send() past it, and helpers
// that look at what the cache left on the disk.
class HttpCacheTest : public vorna::test::ApiFixture
{
protected:
    // The GET goes past the memory cache, so only the disk cache can answer it.
    Json fetch(const QString &path) { return runTask(ApiServiceV2().get(path, true)); }
    // A folder that does not exist yet counts as 0, which the tests that expect nothing stored
    // rely on. Hidden files are left out here, unlike in folderBytes().
    int entryFiles() const
    {
        return QDir(m_cacheFolder.filePath(QStringLiteral("http_cache")))
            .entryList(QDir::Files)
            .size();
    }
    // The disk cache alone in front of the transport, for methods and headers that the
    // REST client does not expose.
    vorna::HttpResponse send(const QByteArray &method, const QByteArray &path,
                             vorna::HttpHeaders headers = {})
    {
        vorna::HttpRequest request;
        request.method = method;
        // The path is given as the server sees it, with the /v2 that fetch() leaves to the REST
        // client, and it may carry a query.
        request.path = QString::fromLatin1(path);
        request.url = QUrl(m_server.baseUrl().toString() + QString::fromLatin1(path));
        request.headers = std::move(headers);
        return runTask(m_pipeline.send(std::move(request)));
    }
    // Hidden files are added in, so anything the store might keep beside its entries has to fit
    // under the size limit as well.
    qint64 folderBytes() const
    {
        qint64 bytes = 0;
        const QDir folder(m_cacheFolder.filePath(QStringLiteral("http_cache")));
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden))
            bytes += file.size();
        return bytes;
    }
    // Gives the key under which a GET of the REST client is stored: the /v2 URL and, with a token,
    // its bearer header. Without a token it is the key of the anonymous user.
    QString keyOf(const QString &path, const QString &token = {}) const
    {
        vorna::HttpHeaders headers;
        if (!token.isEmpty())
            headers.set("Authorization", "Bearer " + token.toUtf8());
        return vorna::cacheKeyFor(QUrl(m_server.baseUrl().toString() + "/v2" + path), headers);
    }

    // The cache comes first and the network last: a request that the interceptors answer does not
    // get to the transport, which is why the server's counts tell hits from misses.
    vorna::HttpPipeline m_pipeline{HttpCache::interceptors(),
                                   std::make_shared<vorna::NetworkTransport>()};
};

// Sets the store's size limit for one test.
struct SizeLimitScope
{
    explicit SizeLimitScope(qint64 bytes) { HttpCache::setSizeLimit(bytes); }
    // The destructor also runs when an assertion leaves the test early, so a small limit does not
    // reach the next test. It sets the default, not the value found before, and so undoes later
    // changes made inside the test too.
    ~SizeLimitScope() { HttpCache::setSizeLimit(vorna::HttpCacheStore::kDefaultSizeLimit); }
};

// Lets the tables of cases below write a header set as a single expression.
vorna::HttpHeaders headersOf(std::initializer_list<vorna::HttpHeader> entries)
{
    return vorna::HttpHeaders(QList<vorna::HttpHeader>(entries));
}

TEST_F(HttpCacheTest, AccountOrderAndAuthPathsAreNeverStored)
{
    struct Case
    {
        const char *path;
        // The path without its query, which is how the server's script and count() look it up.
        const char *route;
        int requests;
    };
    // Two requests mean that the second fetch found nothing stored. "/me?x=1" shows that a query
    // does not get round the rule and "/orders/7" that it covers the paths below. "/ordersummary"
    // is stored, so the match works on whole path segments and not on the first letters.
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
        // The difference is taken because entries of earlier cases stay in the folder: an entry
        // adds one file, a refused one none.
        EXPECT_EQ(entryFiles() - filesBefore, c.requests == 1 ? 1 : 0);
        // /me is the route of two cases, so without this the second would count the requests of
        // the first as well.
        m_server.clearRequests();
    }
}

TEST_F(HttpCacheTest, EachUserHasAnEntryOfTheirOwn)
{
    m_server.on("GET", "/v2/brands", withHeaders("[]", {{"Cache-Control", "max-age=600"}}));
    // The tokens differ in their sub claim, and that is what separates the entries.
    const QString first = jwt({{"sub", "u1"}});
    const QString second = jwt({{"sub", "u2"}});
    signIn(first, QStringLiteral("r"));
    fetch(QStringLiteral("/brands"));
    signIn(second, QStringLiteral("r"));
    fetch(QStringLiteral("/brands"));
    EXPECT_EQ(count("GET", "/brands"), 2);
    EXPECT_EQ(entryFiles(), 2);
    // Back as u1, /brands comes from the entry made at the start, though u2 has signed in since.
    // Only ?page=2, another URL and so another key, reaches the server: 2 + 1 = 3 requests and as
    // many files.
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
    // Builds the expected key independently of the code under test: SHA-256 over the user, a bar
    // and the encoded URL, as hex text. Entry files are named by this key, so a change of its form
    // makes the entries already on a disk impossible to find.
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
    // Whatever does not yield a non-empty text as sub falls back to "anonymous" instead of
    // failing, so all those requests share one entry per URL. A sub under another scheme than
    // Bearer is not read either.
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
        // The name is in lower case here and capitalised in keyOf(): the key must not depend on
        // how the header is spelled.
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
    // The handler captures next by reference, so each assignment below changes what the server
    // does from then on.
    m_server.onRequest("GET", "/v2/brands",
                       [&](const vorna::test::RecordedRequest &) { return next; });
    // Stored without freshness: every later GET goes to the server.
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::parse(R"([{"id":1}])"));
    next = ScriptedResponse::dropped();
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::parse(R"([{"id":1}])"));
    // A 503 is still an answer from a server that was reached, so the error goes to the caller
    // although an older good answer is stored.
    next = ScriptedResponse::json(503, R"({"error":{"code":"down"}})");
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"), true)).status(), 503);
    next = ScriptedResponse::dropped();
    // With the store emptied, the same dropped connection ends in networkError, which shows that
    // the earlier rescue came from the stored entry.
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
    // The store has to be empty by the time clearTokens() has finished, not at some point after
    // it.
    runTask(vorna::secureStorage().clearTokens());
    EXPECT_EQ(entryFiles(), 0);
    EXPECT_EQ(failureOf(ApiServiceV2().get(QStringLiteral("/brands"), true)).code(),
              QStringLiteral("networkError"));

    // An answer that arrives after the sign-out is not kept.
    ScriptedResponse late = withHeaders("[]", {{"Cache-Control", "max-age=600"}});
    // The delay holds the answer back long enough for the sign-out to fall between request and
    // answer. Its max-age would otherwise make it an answer worth storing.
    late.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/late", late);
    ApiServiceV2 api;
    QCoro::Task<Json> running = api.get(QStringLiteral("/late"), true);
    // Waits until the request has reached the server. Signing out before that would test a request
    // that starts afterwards.
    ASSERT_TRUE(vorna::test::waitUntil([&] { return count("GET", "/late") == 1; }));
    runTask(vorna::secureStorage().clearTokens());
    // The call itself still ends normally and its caller gets the answer; only the storing is left
    // out.
    runTask(std::move(running));
    EXPECT_EQ(entryFiles(), 0);
}

TEST_F(HttpCacheTest, RevalidationWithValidatorsRefreshesTheStoredAnswer)
{
    // The 304 is given only when both validators come back exactly as they were sent, so losing
    // either one leads to a full answer that is again marked no-cache, and the count of 2 further
    // down would not hold.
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
    // no-cache lets the answer be stored but not used unasked, so the second fetch goes to the
    // server as well.
    EXPECT_EQ(count("GET", "/brands"), 2);
    EXPECT_TRUE(m_server.requests().front().header("If-None-Match").isEmpty());
    // The 304 replaced no-cache by max-age=60: fresh for a minute.
    m_clock.advance(std::chrono::seconds(59));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), expected);
    EXPECT_EQ(count("GET", "/brands"), 2);
    // 59 + 1 = 60 seconds since the 304: the age has reached max-age, and an answer is fresh only
    // while its age is below it.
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
        // How far the clock moves between the two requests of a case.
        int secondsLater;
        bool servedFromStore;
    };
    // The first case names times within the clock's first minute, so it belongs at the head of the
    // table. With "Age counts" the answer arrives 30 seconds old and is 61 after another 31, past
    // its 60. In "max-age wins over Expires" 20 seconds exceed the 10 of max-age, though Expires
    // lies far ahead. A max-age too large for a number counts as very long and not as invalid, so
    // it still holds after a day. Last-Modified alone gives no freshness.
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
        {"max-age beyond delta-seconds",
         {{"Cache-Control", "max-age=99999999999999999999999"}},
         86400,
         true},
        // The two older HTTP date forms (RFC 9110, section 5.6.7).
        {"Expires in RFC 850 form", {{"Expires", "Sunday, 01-Jan-34 00:00:00 GMT"}}, 59, true},
        {"Expires in RFC 850 form, a year long past",
         {{"Expires", "Saturday, 01-Jan-94 00:00:00 GMT"}},
         0,
         false},
        {"Expires in asctime form", {{"Expires", "Sun Jan  1 00:00:00 2034"}}, 59, true},
        {"Expires in asctime form, past", {{"Expires", "Thu Jan  1 00:00:00 2015"}}, 0, false},
        {"Expires in IMF-fixdate form", {{"Expires", "Sun, 01 Jan 2034 00:00:00 GMT"}}, 59, true},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a path of its own, so it cannot meet an entry stored by an earlier one.
        const QByteArray path = "/item" + QByteArray::number(++index);
        m_server.on("GET", "/v2" + path, withHeaders("{}", c.headers));
        fetch(QString::fromLatin1(path));
        m_clock.advance(std::chrono::seconds(c.secondsLater));
        fetch(QString::fromLatin1(path));
        // One request means that the second fetch was answered from the store, two that it went to
        // the server again.
        EXPECT_EQ(count("GET", path), c.servedFromStore ? 1 : 2);
    }
}

TEST_F(HttpCacheTest, OnlyAnAgeThatReadsAsOneNumberKeepsTheAnswerFresh)
{
    // max-age=60, asked again a second later: an Age below 59 leaves it fresh.
    struct Case
    {
        const char *name;
        vorna::test::HeaderList ages;
        bool servedFromStore;
    };
    // With "30" the age is 30 + 1 = 31 and the answer stays fresh; with "59" it is 60, which is no
    // longer below max-age. Lists and repeated fields pass if every member reads as the same
    // number. A value that does not read makes the answer stale instead of counting as zero, so in
    // doubt the server is asked once more.
    const Case cases[] = {
        {"no Age", {}, true},
        {"a number", {{"Age", "30"}}, true},
        {"zero", {{"Age", "0"}}, true},
        {"leading zeros", {{"Age", "0030"}}, true},
        {"blanks around it", {{"Age", "  30 "}}, true},
        {"old enough to be stale", {{"Age", "59"}}, false},
        {"beyond delta-seconds", {{"Age", "99999999999999999999999"}}, false},
        {"negative", {{"Age", "-7200"}}, false},
        {"fractional", {{"Age", "7.5"}}, false},
        {"a plus sign", {{"Age", "+10"}}, false},
        {"a letter before it", {{"Age", "a10"}}, false},
        {"a letter after it", {{"Age", "10a"}}, false},
        {"a parameter", {{"Age", "10;unit=s"}}, false},
        {"no number", {{"Age", "soon"}}, false},
        {"a blank inside", {{"Age", "1 0"}}, false},
        {"a list", {{"Age", "10, 20"}}, false},
        {"a list of one value twice", {{"Age", "10, 10"}}, true},
        {"a list with an empty member", {{"Age", "10,"}}, false},
        {"two fields that agree", {{"Age", "10"}, {"Age", "10"}}, true},
        {"two fields that disagree", {{"Age", "10"}, {"Age", "20"}}, false},
        {"a field that reads and one that does not", {{"Age", "10"}, {"Age", "x"}}, false},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/aged/" + QByteArray::number(++index);
        vorna::test::HeaderList headers = {{"Cache-Control", "max-age=60"}};
        // Adds the Age fields one by one after Cache-Control, so two of them reach the cache as
        // separate fields and not joined by a comma.
        headers += c.ages;
        m_server.on("GET", path, withHeaders("{}", headers));
        send("GET", path);
        m_clock.advance(std::chrono::seconds(1));
        send("GET", path);
        // requestCount() takes the path as it was sent, with /v2, where count() takes it without.
        EXPECT_EQ(m_server.requestCount("GET", path), c.servedFromStore ? 1 : 2);
    }
}

TEST_F(HttpCacheTest, AnUnreadableEntryCountsAsAbsentAndIsReplaced)
{
    m_server.on("GET", "/v2/brands", withHeaders("[1]", {{"Cache-Control", "max-age=600"}}));
    const QString folder = m_cacheFolder.filePath(QStringLiteral("http_cache"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // An entry's file is named by its key alone, so a file written under that name is what the
    // next fetch finds.
    QFile damaged(QDir(folder).filePath(keyOf(QStringLiteral("/brands"))));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("VHC1 not an entry");
    damaged.close();
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({1}));
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({1}));
    // One request for two fetches: the first found the damaged file of no use and asked the
    // server, and the second was served by the entry that took its place.
    EXPECT_EQ(count("GET", "/brands"), 1);
}

TEST_F(HttpCacheTest, AnEntryFileKeepsNoQueryOfItsUrl)
{
    m_server.on("GET", "/tiles/1/2/3.png", withHeaders("tile", {{"Cache-Control", "max-age=600"}}));
    // The key in the query is part of what the entry's name is a digest of, but it must not be
    // readable in the file. send() is used because this path has no /v2.
    ASSERT_EQ(send("GET", "/tiles/1/2/3.png?key=SECRET-KEY&session=s1").status, 200);
    const QDir folder(m_cacheFolder.filePath(QStringLiteral("http_cache")));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile entry(folder.filePath(files.first()));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray bytes = entry.readAll();
    // The entry's texts are UTF-16, big-endian.
    QByteArray utf16;
    // In this encoding each ASCII character is a zero byte followed by the character. A search for
    // the plain text would find nothing even if the query were there.
    for (const char c : QByteArray("SECRET-KEY"))
        utf16.append('\0').append(c);
    EXPECT_FALSE(bytes.contains(utf16));
    // Shows that the path is in the file and in the expected encoding, without which the check
    // above would prove nothing. The length is given because the literal holds zero bytes: the 6
    // characters of "/tiles" take 12 bytes.
    EXPECT_TRUE(bytes.contains(QByteArray("\0/\0t\0i\0l\0e\0s", 12)));
}

TEST_F(HttpCacheTest, WithoutACacheFolderEntriesStayInMemory)
{
    HttpCache::setCacheDirectoryPath(std::nullopt);
    m_server.on("GET", "/v2/brands", withHeaders("[2]", {{"Cache-Control", "max-age=600"}}));
    fetch(QStringLiteral("/brands"));
    // fetch() already goes past the memory cache of the REST client, so this second answer comes
    // from the HTTP cache's own entries in memory.
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({2}));
    EXPECT_EQ(count("GET", "/brands"), 1);
    EXPECT_EQ(entryFiles(), 0);
}

TEST_F(HttpCacheTest, ASuccessfulWriteDropsTheStoredAnswerOfItsUrl)
{
    m_server.on("GET", "/v2/brands/3", withHeaders("{}", {{"Cache-Control", "max-age=600"}}));
    answer("PUT", "/brands/3", 200, "{}");
    fetch(QStringLiteral("/brands/3"));
    // Without this write the second GET would be served from the store for another 600 seconds;
    // the count of 2 shows that the entry is gone.
    runTask(ApiServiceV2().put(QStringLiteral("/brands/3"), Json{{"name", "x"}}));
    fetch(QStringLiteral("/brands/3"));
    EXPECT_EQ(count("GET", "/brands/3"), 2);
}

TEST_F(HttpCacheTest, ASuccessfulWriteDropsTheStoredAnswersItsAnswerNamesOfItsOrigin)
{
    // In the texts, {origin} is the fake server's and {port} its port.
    struct Case
    {
        const char *name;
        QByteArray method;
        int status;
        QByteArray header;
        QByteArray value;
        QString stored;  // the URL of the stored answer
        bool dropped;
    };
    const Case cases[] = {
        {"POST, Location", "POST", 201, "Location", "/v2/things/1", "{origin}/v2/things/1", true},
        {"POST, Content-Location", "POST", 200, "Content-Location", "{origin}/v2/things/2",
         "{origin}/v2/things/2", true},
        {"PUT, Location", "PUT", 200, "Location", "{origin}/v2/things/3", "{origin}/v2/things/3",
         true},
        {"PUT, a relative Content-Location", "PUT", 200, "Content-Location", "4",
         "{origin}/v2/things/4", true},
        {"DELETE, Location", "DELETE", 200, "Location", "/v2/things/5?a=1",
         "{origin}/v2/things/5?a=1", true},
        {"DELETE, Content-Location", "DELETE", 200, "Content-Location", "/v2/things/6",
         "{origin}/v2/things/6", true},
        {"an unknown method, Location", "PURGE", 200, "Location", "/v2/things/7",
         "{origin}/v2/things/7", true},
        {"an unknown method, Content-Location", "PURGE", 200, "Content-Location",
         "/v2/things/8#top", "{origin}/v2/things/8", true},
        {"a redirection", "POST", 303, "Location", "/v2/things/9", "{origin}/v2/things/9", true},
        {"a refused write", "POST", 500, "Location", "/v2/things/10", "{origin}/v2/things/10",
         false},
        {"a safe method", "OPTIONS", 200, "Content-Location", "/v2/things/11",
         "{origin}/v2/things/11", false},
        {"another host", "POST", 201, "Location", "http://localhost:{port}/v2/things/12",
         "http://localhost:{port}/v2/things/12", false},
        {"another port", "PUT", 200, "Content-Location", "http://127.0.0.1:1/v2/things/13",
         "http://127.0.0.1:1/v2/things/13", false},
        {"another scheme", "DELETE", 200, "Location", "https://127.0.0.1:{port}/v2/things/14",
         "https://127.0.0.1:{port}/v2/things/14", false},
    };
    const QString origin = m_server.baseUrl().toString();
    const QString port = QString::number(m_server.baseUrl().port());
    // Takes the text by value because replace() changes it in place, and the table is const.
    const auto filled = [&](QString text) {
        return text.replace(QStringLiteral("{origin}"), origin)
            .replace(QStringLiteral("{port}"), port);
    };
    const std::shared_ptr<vorna::HttpCacheStore> store = HttpCache::store();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl stored(filled(c.stored));
        vorna::CachedResponse entry;
        entry.status = 200;
        entry.headers = headersOf({{"Cache-Control", "max-age=600"}});
        entry.body = "{}";
        // The entry is put straight into the store, so answers of other hosts can be there without
        // a server to send them. The empty headers give the anonymous key, the same user that
        // send() has without an Authorization header.
        store->set(vorna::cacheKeyFor(stored, {}), entry);
        const QByteArray value = filled(QString::fromLatin1(c.value)).toLatin1();
        m_server.on(c.method, "/v2/things/write", withHeaders("{}", {{c.header, value}}, c.status));
        EXPECT_EQ(send(c.method, "/v2/things/write").status, c.status);
        // A lookup that finds nothing converts to false, so the negation reads as "was dropped".
        EXPECT_EQ(!store->lookup(vorna::cacheKeyFor(stored, {})), c.dropped);
    }
}

TEST(HttpDateTest, ReadsTheThreeFormsAndRefusesOthers)
{
    // The present is passed in and fixed, because the century of a two-digit year depends on it.
    const qint64 now = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const QDateTime nov94(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
    // Seen from 2026, 76 is read as 2076, exactly fifty years ahead, while 77 would be fifty-one
    // and becomes 1977; 94 becomes 1994 in the same way. The asctime form pads a one-digit day
    // with a blank. The day name is not held against the date: 16 November 1994 was a Wednesday
    // and is accepted as "Sun". Impossible days, hours and months are refused and not carried over
    // into the next unit.
    const struct
    {
        const char *text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", nov94},
        {"Sunday, 06-Nov-94 08:49:37 GMT", nov94},
        {"Sun Nov  6 08:49:37 1994", nov94},
        {"Sun Nov 16 08:49:37 1994", QDateTime(QDate(1994, 11, 16), QTime(8, 49, 37), Qt::UTC)},
        // Two-digit years: at most fifty years ahead, else the century before.
        {"Friday, 01-Jan-76 00:00:00 GMT", QDateTime(QDate(2076, 1, 1), QTime(0, 0), Qt::UTC)},
        {"Saturday, 01-Jan-77 00:00:00 GMT", QDateTime(QDate(1977, 1, 1), QTime(0, 0), Qt::UTC)},
        {"  Sun, 06 Nov 1994 08:49:37 GMT  ", nov94},
        {"Sun, 06 Nov 1994 08:49:37 +0000", std::nullopt},
        {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", std::nullopt},
        {"1994-11-06T08:49:37Z", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<qint64> parsed = vorna::parseHttpDateMs(c.text, now);
        if (c.expected)
            EXPECT_EQ(parsed, c.expected->toMSecsSinceEpoch());
        else
            EXPECT_EQ(parsed, std::nullopt);
    }
}

TEST_F(HttpCacheTest, OnlyUnsafeMethodsDropTheStoredAnswer)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        vorna::HttpHeaders headers;
        int status;
        int serverRequests;  // of the whole run: GET, the method, GET
    };
    // With 1 the other two requests were served from the store. With 2 the method went to the
    // server but the last GET was still served, so the entry survived. With 3 the last GET had to
    // ask again. A method the cache does not know is treated like a write, and a write answered
    // with 500 leaves the entry alone.
    const Case cases[] = {
        {"HEAD from the fresh stored answer", "HEAD", {}, 200, 1},
        {"HEAD that goes on", "HEAD", headersOf({{"Cache-Control", "no-cache"}}), 200, 2},
        {"OPTIONS", "OPTIONS", {}, 200, 2},
        {"POST", "POST", {}, 201, 3},
        {"PUT", "PUT", {}, 200, 3},
        {"PATCH", "PATCH", {}, 204, 3},
        {"DELETE", "DELETE", {}, 200, 3},
        {"a method of unknown safety", "PURGE", {}, 200, 3},
        {"a refused write", "POST", {}, 500, 2},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/brands/" + QByteArray::number(++index);
        m_server.on("GET", path, withHeaders(R"({"id":1})", {{"Cache-Control", "max-age=600"}}));
        m_server.on(c.method, path, withHeaders("{}", {}, c.status));
        // The size of the whole request list is compared below, so each case has to start from an
        // empty one.
        m_server.clearRequests();
        EXPECT_EQ(send("GET", path).body, R"({"id":1})");
        const vorna::HttpResponse answer = send(c.method, path, c.headers);
        EXPECT_EQ(answer.status, c.status);
        // The stored GET answer has a body; a HEAD served from it must hand on the headers without
        // it.
        if (c.method == "HEAD") {
            EXPECT_TRUE(answer.body.isEmpty());
        }
        EXPECT_EQ(send("GET", path).body, R"({"id":1})");
        EXPECT_EQ(m_server.requests().size(), c.serverRequests);
    }
}

TEST_F(HttpCacheTest, GetHeadGetReachesTheServerOnce)
{
    m_server.on("GET", "/v2/brands", withHeaders("[1]", {{"Cache-Control", "max-age=600"}}));
    // HEAD has a working script too, so a HEAD that wrongly went to the server would succeed and
    // only the request count would give it away.
    m_server.on("HEAD", "/v2/brands", withHeaders("[1]", {{"Cache-Control", "max-age=600"}}));
    fetch(QStringLiteral("/brands"));
    // Nobody is signed in, so fetch() and send() come to the same anonymous key. A token in one of
    // them alone would lead to separate entries.
    const vorna::HttpResponse head = send("HEAD", "/v2/brands");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.headers.value("Cache-Control"), "max-age=600");
    EXPECT_EQ(fetch(QStringLiteral("/brands")), Json::array({1}));
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(HttpCacheTest, TheTransportSendsHeadWithoutWaitingForABody)
{
    // The answer announces 4 bytes it does not carry, as a HEAD answer does.
    m_server.on("HEAD", "/v2/brands", withHeaders("[1,2]", {{"X-Total", "2"}}));
    vorna::HttpRequest request;
    request.method = "HEAD";
    request.url = QUrl(m_server.baseUrl().toString() + "/v2/brands");
    // Calls the transport itself without a cache in front, so the HEAD really goes over the
    // connection.
    const vorna::HttpResponse response = runTask(vorna::NetworkTransport().send(request));
    EXPECT_TRUE(response.received()) << response.failure.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.headers.value("X-Total"), "2");
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_EQ(count("HEAD", "/brands"), 1);
}

TEST_F(HttpCacheTest, A304WithAnotherStrongValidatorLeavesTheStoredAnswer)
{
    struct Case
    {
        const char *name;
        QByteArray notModifiedEtag;  // empty: none
        QByteArray body;             // what the caller gets
        int requests;
        QByteArray storedEtag;  // what the next revalidation sends
    };
    // In the second case the 304 names "v2" while "v1" is stored, so it does not speak of the
    // stored answer. The cache asks a third time without validators and gets the full second
    // answer: 1 + 2 = 3 requests. A weak validator does not contradict the stored one; the body
    // stays and the entry takes over W/"v2" as its ETag.
    const Case cases[] = {
        {"the same strong validator", "\"v1\"", R"({"v":1})", 2, "\"v1\""},
        // Not updated: asked again without the validators, the full answer is stored.
        {"another strong validator", "\"v2\"", R"({"v":2})", 3, "\"v2\""},
        {"a weak validator", "W/\"v2\"", R"({"v":1})", 2, "W/\"v2\""},
        {"no validator", "", R"({"v":1})", 2, "\"v1\""},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/price/" + QByteArray::number(++index);
        // Counts the full answers. The first carries version 1 and later ones version 2, so the
        // body tells whether the cache fetched a new one.
        int full = 0;
        m_server.onRequest("GET", path, [&](const vorna::test::RecordedRequest &request) {
            if (!request.header("If-None-Match").isEmpty()) {
                // no-cache on the 304 keeps the entry from becoming fresh, so the third GET has to
                // revalidate and shows the stored ETag.
                vorna::test::HeaderList headers = {{"Cache-Control", "no-cache"}};
                if (!c.notModifiedEtag.isEmpty())
                    headers.append(qMakePair(QByteArray("ETag"), c.notModifiedEtag));
                return withHeaders({}, headers, 304);
            }
            ++full;
            return withHeaders(
                full == 1 ? R"({"v":1})" : R"({"v":2})",
                {{"ETag", full == 1 ? "\"v1\"" : "\"v2\""}, {"Cache-Control", "no-cache"}});
        });
        m_server.clearRequests();
        EXPECT_EQ(send("GET", path).body, R"({"v":1})");
        const vorna::HttpResponse second = send("GET", path);
        EXPECT_EQ(second.status, 200);
        EXPECT_EQ(second.body, c.body);
        EXPECT_EQ(m_server.requests().size(), c.requests);
        // Empties the list so that front() is the request of the third GET.
        m_server.clearRequests();
        EXPECT_EQ(send("GET", path).body, c.body);
        EXPECT_EQ(m_server.requests().front().header("If-None-Match"), c.storedEtag);
    }
}

TEST_F(HttpCacheTest, A304UpdatesTheStoredFieldsButThoseOfTheStoredBody)
{
    struct Case
    {
        const char *name;
        QByteArray field;
        QByteArray stored;       // empty: not in the stored answer
        QByteArray notModified;  // empty: not in the 304
        QByteArray after;
    };
    // Fields of the 304 replace stored ones of the same name or join them, and stored fields that
    // the 304 leaves out stay. Content-MD5 is the exception: it describes the body, which is still
    // the stored one, so the old value has to stay with it. The last case shows that this does not
    // hold for every name starting with Content-.
    const Case cases[] = {
        {"a field of the answer's own", "X-Note", "old", "new", "new"},
        {"a field the 304 adds", "X-Added", "", "yes", "yes"},
        {"a field the 304 leaves out", "X-Kept", "here", "", "here"},
        {"Content-MD5", "Content-MD5",
         "rL0Y20zC+Fzt72VPzMSk2A==", "N7UdGUp1E+RbVvZSTy1R8g==", "rL0Y20zC+Fzt72VPzMSk2A=="},
        {"another Content- field", "Content-Foo", "a", "b", "b"},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/updated/" + QByteArray::number(++index);
        m_server.onRequest("GET", path, [&](const vorna::test::RecordedRequest &request) {
            if (request.header("If-None-Match") == "\"v1\"") {
                // The 60 seconds let the third request be served from the store, so the test sees
                // the fields that were kept and not just those merged for one answer.
                vorna::test::HeaderList headers = {{"Cache-Control", "max-age=60"}};
                if (!c.notModified.isEmpty())
                    headers.append(qMakePair(c.field, c.notModified));
                return withHeaders({}, headers, 304);
            }
            vorna::test::HeaderList headers = {{"ETag", "\"v1\""}, {"Cache-Control", "no-cache"}};
            if (!c.stored.isEmpty())
                headers.append(qMakePair(c.field, c.stored));
            return withHeaders(R"({"v":1})", headers);
        });
        send("GET", path);
        const vorna::HttpResponse revalidated = send("GET", path);
        EXPECT_EQ(revalidated.status, 200);
        EXPECT_EQ(revalidated.body, R"({"v":1})");
        EXPECT_EQ(revalidated.headers.value(c.field), c.after);
        // Fresh since the 304: served from the store with the fields it keeps.
        EXPECT_EQ(send("GET", path).headers.value(c.field), c.after);
        // One full answer and one 304; the third came from the store.
        EXPECT_EQ(m_server.requestCount("GET", path), 2);
    }
}

TEST_F(HttpCacheTest, ARangeRequestGoesPastTheStoredWholeAnswer)
{
    struct Case
    {
        const char *name;
        ScriptedResponse partial;
        int status;  // 0: no answer
        QByteArray body;
    };
    // Bytes 0 to 1 are the first two of the five in "[1,2]", the body stored as the whole answer.
    ScriptedResponse part = withHeaders("[1", {{"Content-Range", "bytes 0-1/5"}}, 206);
    // A dropped connection normally falls back on the stored answer. Here the caller asked for a
    // part and would get the whole in its place, so the failure is passed on with status 0.
    const Case cases[] = {
        {"the server's part", part, 206, "[1"},
        {"no answer, not rescued by the whole", ScriptedResponse::dropped(), 0, {}},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/ranged/" + QByteArray::number(++index);
        m_server.onRequest("GET", path, [&](const vorna::test::RecordedRequest &request) {
            if (!request.header("Range").isEmpty())
                return c.partial;
            return withHeaders("[1,2]", {{"Cache-Control", "max-age=600"}});
        });
        send("GET", path);
        const vorna::HttpResponse ranged = send("GET", path, headersOf({{"Range", "bytes=0-1"}}));
        EXPECT_EQ(ranged.received(), c.status != 0);
        EXPECT_EQ(ranged.status, c.status);
        EXPECT_EQ(ranged.body, c.body);
        // At least two, not exactly: one for the whole answer and one for the range, which may be
        // sent again after the dropped connection.
        EXPECT_GE(m_server.requestCount("GET", path), 2);
        // The whole answer stays stored and fresh.
        m_server.clearRequests();
        // Neither the partial answer nor the failure may replace or drop the entry, so this GET
        // needs no request.
        EXPECT_EQ(send("GET", path).body, "[1,2]");
        EXPECT_EQ(m_server.requestCount("GET", path), 0);
    }
}

TEST_F(HttpCacheTest, AnswersFromTheStoreCarryTheirCurrentAge)
{
    struct Case
    {
        const char *name;
        vorna::test::HeaderList headers;
        int secondsLater;
        QByteArray age;
    };
    // The age is the one the answer arrived with plus the time in the store: 100 + 30 = 130. Two
    // equal Age fields count once, giving 130 and not 230, and the answer handed out has one
    // summed value.
    const Case cases[] = {
        {"no Age", {}, 30, "30"},
        {"an Age of its own", {{"Age", "100"}}, 30, "130"},
        {"repeated Age fields that agree", {{"Age", "100"}, {"Age", "100"}}, 30, "130"},
        {"at once", {{"Age", "5"}}, 0, "5"},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/v2/age/" + QByteArray::number(++index);
        vorna::test::HeaderList headers = c.headers;
        headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
        m_server.on("GET", path, withHeaders("{}", headers));
        send("GET", path);
        m_clock.advance(std::chrono::seconds(c.secondsLater));
        const vorna::HttpResponse stored = send("GET", path);
        EXPECT_EQ(stored.headers.value("Age"), c.age);
        // A HEAD served from the stored GET reports the same age, and the count below shows that
        // it did not reach the server either.
        EXPECT_EQ(send("HEAD", path).headers.value("Age"), c.age);
        EXPECT_EQ(m_server.requestCount("GET", path), 1);
    }

    // An answer that rescues a failed connection is stale and says how old it is.
    ScriptedResponse next = ScriptedResponse::json(200, "[]");
    m_server.onRequest("GET", "/v2/rescue",
                       [&](const vorna::test::RecordedRequest &) { return next; });
    send("GET", "/v2/rescue");
    // The stored answer has no freshness information, so the next GET goes to the server, fails
    // there and falls back on the entry, now 90 seconds old.
    next = ScriptedResponse::dropped();
    m_clock.advance(std::chrono::seconds(90));
    EXPECT_EQ(send("GET", "/v2/rescue").headers.value("Age"), "90");
}

TEST_F(HttpCacheTest, TheStoreKeepsUnderItsLimitDroppingTheLeastRecentlyUsed)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    SizeLimitScope limit(10 * kMegabyte);
    const auto pathOf = [](int n) -> QByteArray { return "/v2/blob/" + QByteArray::number(n); };
    // Neighbouring numbers get different letters, so an answer served for the wrong path would
    // show in its body: 30 % 26 = 4 gives "e".
    const auto answerOf = [](int n, qint64 size) {
        return withHeaders(QByteArray(size, char('a' + n % 26)),
                           {{"Cache-Control", "max-age=600"}});
    };
    for (int n = 1; n <= 30; ++n) {
        m_server.on("GET", pathOf(n), answerOf(n, kMegabyte));
        EXPECT_EQ(send("GET", pathOf(n)).body.size(), kMegabyte);
        // Checked after each answer and not just at the end, so the store has to make room as it
        // goes. Ten bodies alone would fill the 10 MB and leave nothing for their headers.
        EXPECT_LE(folderBytes(), 10 * kMegabyte);
    }
    // The newest are served from the store, the oldest are gone.
    EXPECT_EQ(send("GET", pathOf(30)).body, QByteArray(kMegabyte, char('a' + 30 % 26)));
    EXPECT_EQ(m_server.requestCount("GET", pathOf(30)), 1);
    EXPECT_EQ(entryFiles(), 9);  // nine answers and their headers fit in 10 MB
    // Reading one keeps it longer than those stored after it.
    send("GET", pathOf(22));
    m_server.on("GET", pathOf(31), answerOf(31, kMegabyte));
    send("GET", pathOf(31));
    send("GET", pathOf(22));
    EXPECT_EQ(m_server.requestCount("GET", pathOf(22)), 1);
    // 23 was dropped, so this is its second request; storing it again pushes out another entry.
    send("GET", pathOf(23));
    EXPECT_EQ(m_server.requestCount("GET", pathOf(23)), 2);
    send("GET", pathOf(1));
    EXPECT_EQ(m_server.requestCount("GET", pathOf(1)), 2);
    EXPECT_LE(folderBytes(), 10 * kMegabyte);

    // An answer larger than the whole limit is not kept, and drops nothing.
    const int before = entryFiles();
    // 12 MB can never fit under 10 MB. Making room for it would empty the store for nothing, so
    // both requests go to the server and the file count stays as it was.
    m_server.on("GET", pathOf(40), answerOf(40, 12 * kMegabyte));
    EXPECT_EQ(send("GET", pathOf(40)).body.size(), 12 * kMegabyte);
    EXPECT_EQ(send("GET", pathOf(40)).body.size(), 12 * kMegabyte);
    EXPECT_EQ(m_server.requestCount("GET", pathOf(40)), 2);
    EXPECT_EQ(entryFiles(), before);

    // A lower limit applies at once; a store built for the folder later keeps it.
    HttpCache::setSizeLimit(3 * kMegabyte);
    EXPECT_LE(folderBytes(), 3 * kMegabyte);
    // Three bodies of 1 MB would fill the limit without their headers, so two entries are left.
    EXPECT_EQ(entryFiles(), 2);
    HttpCache::setCacheDirectoryPath(m_cacheFolder.path());
    HttpCache::setSizeLimit(kMegabyte + kMegabyte / 2);
    send("GET", pathOf(1));
    // 1.5 MB has room for one body with its headers but not for two, so one file remains whether
    // this answer came from the store or was fetched again.
    EXPECT_EQ(entryFiles(), 1);
    EXPECT_LE(folderBytes(), kMegabyte + kMegabyte / 2);
}

}  // namespace
