/*
 * Drives the API client through a full token refresh cycle and a dropped connection while
 * capturing the Qt log, then checks that no captured line contains a credential. The scripted
 * server makes the client refresh twice and send one read twice, so the paths that handle tokens
 * do run. A LogCapture object routes messages into one static list, which the test copies before
 * the capture ends and searches afterwards.
 */
#include "api_fixture.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiServiceV2;
using vorna::test::jwt;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;

// A Qt message handler is a plain function pointer and can carry no object, so the lines go to a
// static that the handler, LogCapture and the test all reach.
QStringList &capturedLines()
{
    static QStringList lines;
    return lines;
}

// Each entry is the category, a space and the message, so a plain qDebug("x") is kept as "default
// x". A null category becomes an empty one.
void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    capturedLines().append(QString::fromLatin1(context.category ? context.category : "") + u' ' +
                           message);
}

// Every Qt log line, of every category and level, while it lives.
class LogCapture final
{
public:
    LogCapture()
    {
        // The list outlives each capture, so lines of an earlier one are dropped before the
        // handler is installed.
        capturedLines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        m_previous = qInstallMessageHandler(capture);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the previous handler back a second time, at the end of its own life.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

private:
    QtMessageHandler m_previous = nullptr;
};

using TokenLogTest = vorna::test::ApiFixture;

TEST_F(TokenLogTest, ARefreshCycleLogsNoTokenOrKey)
{
    const qint64 now = m_clock.now().toSecsSinceEpoch();
    const QString expiring = jwt({{"sub", "u-secret"}, {"exp", now + 10}, {"k", "A1"}});
    const QString refreshed = jwt({{"sub", "u-secret"}, {"exp", now + 3600}, {"k", "B2"}});
    const QString renewed = jwt({{"sub", "u-secret"}, {"exp", now + 7200}, {"k", "C3"}});
    const QString refresh1 = QStringLiteral("refresh-one-7f3a");
    const QString refresh2 = QStringLiteral("refresh-two-91c4");
    // The first renewal hands out refreshed with refresh2, the second renewed with refresh3.
    const QString refresh3 = QStringLiteral("refresh-three-2b8e");

    // The first token expires within 30 s: refreshed before the request. The server then
    // turns the refreshed token down once, which costs a 401, a second refresh and a retry.
    m_server.onSequence(
        "POST", "/v2/auth/refresh",
        {ScriptedResponse::json(200, QStringLiteral(R"({"accessToken":"%1","refreshToken":"%2"})")
                                         .arg(refreshed, refresh2)
                                         .toUtf8()),
         ScriptedResponse::json(200, QStringLiteral(R"({"accessToken":"%1","refreshToken":"%2"})")
                                         .arg(renewed, refresh3)
                                         .toUtf8())});
    const QByteArray renewedBearer = "Bearer " + renewed.toUtf8();
    // The handler holds renewedBearer by reference, so that local must outlive the requests. Any
    // other token, refreshed included, gets the 401.
    m_server.onRequest("GET", "/v2/brands", [&](const vorna::test::RecordedRequest &request) {
        return request.header("Authorization") == renewedBearer
                   ? ScriptedResponse::json(200, R"([{"id":1}])")
                   : ScriptedResponse::json(401, R"({"error":{"code":"tokenExpired"}})");
    });
    m_server.on("GET", "/v2/broken", ScriptedResponse::dropped());
    // Signing in comes before the capture, so what it logs is not examined.
    signIn(expiring, refresh1);

    QStringList lines;
    {
        LogCapture logs;
        // Proves that the capture works: with an empty list the search below would pass without
        // checking anything.
        qDebug("capture check");
        EXPECT_EQ(runTask(ApiServiceV2().get(QStringLiteral("/brands"))),
                  Json::parse(R"([{"id":1}])"));
        failureOf(ApiServiceV2().get(QStringLiteral("/broken")));
        lines = capturedLines();
    }
    EXPECT_EQ(count("POST", "/auth/refresh"), 2);
    // One request refused with the refreshed token and one answered with the renewed token.
    EXPECT_EQ(count("GET", "/brands"), 2);
    ASSERT_TRUE(lines.contains(QStringLiteral("default capture check")));

    vorna::HttpHeaders bearer;
    bearer.set("Authorization", renewedBearer);
    const QUrl url(m_server.baseUrl().toString() + QStringLiteral("/v2/brands"));
    // section(u'.', 1, 1) is the part between the first two dots, the token's payload, so a line
    // that prints only the payload is caught too.
    const QStringList secrets = {
        expiring, refreshed, renewed,  expiring.section(u'.', 1, 1),   renewed.section(u'.', 1, 1),
        refresh1, refresh2,  refresh3, vorna::cacheKeyFor(url, bearer)};
    for (const QString &line : lines) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

}  // namespace
