#include "core/network/http_message.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/inspector_call_model.h"
#include "core/network_inspector/network_inspector_page.h"

#include <QListView>

#include <gtest/gtest.h>

namespace vorna {
namespace {

HttpRequest requestOf(const char *method, const QString &url, HttpHeaders headers,
                      QByteArray body = {})
{
    HttpRequest request;
    request.method = method;
    request.url = QUrl(url);
    request.path = request.url.path();
    request.headers = std::move(headers);
    if (!body.isEmpty())
        request.body = std::move(body);
    return request;
}

HttpResponse answerOf(int status, QByteArray body, HttpHeaders headers = {})
{
    HttpResponse response;
    response.status = status;
    response.headers = std::move(headers);
    response.body = std::move(body);
    return response;
}

HttpHeaders jsonHeaders(QList<HttpHeader> extra = {})
{
    extra.prepend({"Content-Type", "application/json"});
    return HttpHeaders(std::move(extra));
}

// Every text a record holds.
QStringList textsOf(const InspectorRecord &record)
{
    QStringList texts{record.logLine,     record.method,       record.url,
                      record.requestBody, record.responseBody, record.failure};
    for (const auto *headers : {&record.requestHeaders, &record.responseHeaders}) {
        for (const auto &[name, value] : *headers)
            texts << name << value;
    }
    return texts;
}

constexpr const char *kGoogleKey = "AIzaSyD-EXAMPLEKEYexamplekey1234567890ab";

// One recording with every kind of secret the app handles.
void recordEverySecret(HttpInspector &inspector)
{
    inspector.record(
        requestOf("POST", QStringLiteral("https://api.vorna.test/v2/auth/otp/verify"),
                  jsonHeaders({{"Authorization", "Bearer eyJhbGciOi.eyJzdWIiOiJ1MSJ9.c2ln"}}),
                  R"({"phone":"9800000001","code":"482913","nested":{"deep":[{"otp":"771100"}]}})"),
        answerOf(200,
                 R"({"accessToken":"at-secret-3333","refreshToken":"rt-secret-4444",)"
                 R"("user":{"authToken":"aut-secret-5555","session":{"token":"tk-secret-7777"}},)"
                 R"("echo":"at-secret-3333","error":{"code":"otpAccepted"}})",
                 jsonHeaders({{"Set-Cookie", "session=ck-secret-5656; HttpOnly"}})),
        42);
    inspector.record(
        requestOf("POST", QStringLiteral("https://api.vorna.test/v1/vorna/jwtRefresh/"),
                  jsonHeaders(), R"({"refToken":"ref-secret-8888"})"),
        answerOf(200, R"({"authToken":"aut-secret-9999","refToken":"ref-secret-0000"})"), 7);
    inspector.record(
        requestOf("PUT", QStringLiteral("https://api.vorna.test/v2/me/credentials"),
                  jsonHeaders({{"Cookie", "sid=ck-secret-1357"}}),
                  R"({"extraCredentials":[{"label":"POS","value":"cred-secret-1212"}],)"
                  R"("password":"pw-secret-3434","access_token":"at-secret-2468"})"),
        answerOf(204, {}), 3);
    inspector.record(
        requestOf(
            "POST", QStringLiteral("https://api.vorna.test/v2/oauth/token"),
            HttpHeaders(QList<HttpHeader>{{"Content-Type", "application/x-www-form-urlencoded"}}),
            "grant_type=password&password=pw-form-7878&client_secret=cs-secret-9090"),
        answerOf(400, "id_token=eyJraWQiOi.eyJleHAiOjF9.c2lnbg"), 5);
    const QString places =
        QStringLiteral("https://maps.googleapis.com/maps/api/place/autocomplete/json"
                       "?input=kath&key=%1&sessiontoken=st-secret-4242")
            .arg(QLatin1String(kGoogleKey));
    inspector.record(
        requestOf("GET", places, HttpHeaders(QList<HttpHeader>{{"X-Goog-Api-Key", kGoogleKey}})),
        HttpResponse::failed(QStringLiteral("Connection refused: ") + places), 2000);
    inspector.log(QStringLiteral("start, key ") + QLatin1String(kGoogleKey));
}

TEST(SecretMask, NoSecretIsStoredOrShown)
{
    HttpInspector inspector;
    recordEverySecret(inspector);
    const char *secrets[] = {
        "eyJhbGciOi",       "482913",          "771100",          "at-secret-3333",
        "rt-secret-4444",   "aut-secret-5555", "tk-secret-7777",  "ck-secret-5656",
        "ref-secret-8888",  "aut-secret-9999", "ref-secret-0000", "ck-secret-1357",
        "cred-secret-1212", "pw-secret-3434",  "at-secret-2468",  "pw-form-7878",
        "cs-secret-9090",   "eyJraWQiOi",      kGoogleKey,        "st-secret-4242"};

    QStringList stored;
    for (const InspectorRecord &record : inspector.records())
        stored << textsOf(record);
    InspectorCallModel model(inspector);
    NetworkInspectorPage page(inspector);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.data(model.index(row)).toString();
        shown << NetworkInspectorPage::detailTextOf(model.recordAt(row));
        page.list()->setCurrentIndex(page.list()->model()->index(row, 0));
        shown << page.detailText();
    }
    ASSERT_EQ(inspector.records().size(), 6u);
    ASSERT_EQ(model.rowCount(), 6);
    for (const char *secret : secrets) {
        for (const QString &text : stored + shown)
            EXPECT_FALSE(text.contains(QLatin1String(secret)))
                << secret << " in " << text.toStdString();
    }

    // What is not secret stays readable.
    const InspectorRecord &otp = inspector.records().front();
    EXPECT_TRUE(otp.requestBody.contains(QLatin1String("9800000001")));
    EXPECT_TRUE(otp.responseBody.contains(QLatin1String("otpAccepted")));
    EXPECT_EQ(
        otp.requestHeaders.back(),
        (std::pair<QString, QString>{QStringLiteral("Authorization"), QStringLiteral("***")}));
    EXPECT_TRUE(inspector.records().at(4).url.contains(QLatin1String("input=kath&key=***")));
}

TEST(SecretMask, CodesAreSecretOnlyOnSignInAndLinkingPaths)
{
    struct Case
    {
        const char *url;
        bool masked;
    };
    const Case cases[] = {
        {"https://api.vorna.test/v2/auth/phone/verify", true},
        {"https://api.vorna.test/v1/vorna/link/", true},
        {"https://api.vorna.test/v1/vorna/sendTokenForLink/", true},
        {"https://api.vorna.test/v2/brands", false},
        {"https://api.vorna.test/v2/promo/apply", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        HttpInspector inspector;
        inspector.record(
            requestOf("POST", QString::fromLatin1(c.url), jsonHeaders(), R"({"code":"CODE-1234"})"),
            answerOf(200, "{}"), 1);
        EXPECT_EQ(inspector.records().front().requestBody.contains(QLatin1String("CODE-1234")),
                  !c.masked);
    }
}

TEST(HttpInspector, KeepsTheNewestCallsAndCutsLongBodies)
{
    HttpInspector inspector;
    InspectorCallModel model(inspector);
    for (std::size_t i = 0; i <= HttpInspector::kCapacity; ++i)
        inspector.log(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(inspector.records().size(), HttpInspector::kCapacity);
    EXPECT_EQ(inspector.records().front().logLine, QStringLiteral("line 1"));
    EXPECT_EQ(model.rowCount(), static_cast<int>(HttpInspector::kCapacity));
    EXPECT_EQ(model.data(model.index(0)).toString(),
              QStringLiteral("line %1").arg(HttpInspector::kCapacity));

    inspector.record(requestOf("GET", QStringLiteral("https://x.test/big"), HttpHeaders()),
                     answerOf(200, QByteArray(200'000, 'a')), 1);
    EXPECT_LE(inspector.records().back().responseBody.size(), HttpInspector::kBodyLimit + 2);
    inspector.record(requestOf("GET", QStringLiteral("https://x.test/png"), HttpHeaders()),
                     answerOf(200, QByteArray("\x89PNG\xff\xfe", 6)), 1);
    EXPECT_EQ(inspector.records().back().responseBody, QStringLiteral("[6 bytes]"));

    inspector.clear();
    EXPECT_TRUE(inspector.records().empty());
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace vorna
