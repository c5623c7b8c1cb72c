#include "features/language/data/repository/language_repository.h"
#include "features/language/presentation/language_cubit.h"

#include "core/bloc/persisted_state_store.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"

#include "fake_connectivity.h"
#include "fake_platform_server.h"
#include "fake_secure_store.h"
#include "run_task.h"

#include <QCoro/QCoroNetworkReply>
#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using vorna::LanguageCubit;
using vorna::test::FakePlatformServer;
using vorna::test::ScriptedResponse;

// Posts the preferred locale to the fake server, the way the legacy API's repository does.
class ServerLanguageRepository final : public vorna::LanguageRepository
{
public:
    ServerLanguageRepository(QNetworkAccessManager &network, QUrl url)
        : m_network(network)
        , m_url(std::move(url))
    {}

    QCoro::Task<void> updatePreferredLocale(QString code) override
    {
        QNetworkAccessManager &network = m_network;
        QNetworkRequest request(m_url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const ordered_json body = {{"preferredLocale", code.toStdString()}};
        std::unique_ptr<QNetworkReply> reply(
            co_await network.post(request, QByteArray::fromStdString(body.dump())));
        ++finished;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 299)
            throw std::runtime_error("preferred locale refused");
    }

    int finished = 0;

private:
    QNetworkAccessManager &m_network;
    QUrl m_url;
};

class LanguageCubitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_keyValues.setSecureStorageRun(QStringLiteral("run_1"));
        m_keyValues.setIsFirstRun();
        m_server.on("POST", "/app/v1/vorna/updatepreferredlocale/",
                    ScriptedResponse::json(200, R"({"ok":true})"));
    }
    void TearDown() override { vorna::PersistedStateStore::close(); }

    std::unique_ptr<LanguageCubit> makeCubit()
    {
        return std::make_unique<LanguageCubit>(m_repository, &m_connectivity, &m_secureStorage);
    }
    void signInLegacy() { m_secure.values()["run_1_accessToken"] = "legacy-token"; }
    int posts() const
    {
        return m_server.requestCount("POST", "/app/v1/vorna/updatepreferredlocale/");
    }
    // Lets a report that was started run to its end.
    void settle()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_keyValueStore = vorna::GetSetStorage::openStore(m_folder.path());
    vorna::JsonFileStore &m_stateStore = vorna::PersistedStateStore::open(m_folder.path());
    vorna::GetSetStorage m_keyValues;
    vorna::test::FakeSecureStore m_secure;
    vorna::SecureStorage m_secureStorage;
    vorna::test::FakeConnectivity m_connectivity;
    FakePlatformServer m_server;
    QNetworkAccessManager m_network;
    std::shared_ptr<ServerLanguageRepository> m_repository =
        std::make_shared<ServerLanguageRepository>(
            m_network, m_server.baseUrl().resolved(
                           QUrl(QStringLiteral("/app/v1/vorna/updatepreferredlocale/"))));
};

TEST_F(LanguageCubitTest, RestoresTheStoredLanguage)
{
    const struct
    {
        const char *name;
        const char *stored;
        const char *languageCode;
    } cases[] = {
        {"nothing stored", nullptr, "en"},
        {"Nepali", R"({"languageCode": "ne"})", "ne"},
        {"English", R"({"languageCode": "en"})", "en"},
        {"no code", R"({})", "en"},
        {"a null code", R"({"languageCode": null})", "en"},
        {"a code that is not text", R"({"languageCode": 7})", "en"},
        {"not an object", R"("ne")", "en"},
    };
    for (const auto &testCase : cases) {
        m_stateStore.removeAll();
        if (testCase.stored)
            m_stateStore.write(QStringLiteral("LanguageCubit"),
                               ordered_json::parse(testCase.stored));
        const auto cubit = makeCubit();
        EXPECT_EQ(cubit->state().languageCode, QString::fromLatin1(testCase.languageCode))
            << testCase.name;
    }
}

TEST_F(LanguageCubitTest, AChoiceIsPublishedAtOnceAndStored)
{
    const auto cubit = makeCubit();
    std::vector<QString> seen;
    const auto subscription = cubit->listen(
        [&](const vorna::LanguageState &state) { seen.push_back(state.languageCode); });
    cubit->changeLanguage(QLocale(QLocale::Nepali));
    EXPECT_EQ(seen, std::vector{QStringLiteral("ne")});
    EXPECT_EQ(cubit->state().locale().language(), QLocale::Nepali);
    EXPECT_EQ(m_stateStore.value(QStringLiteral("LanguageCubit"))->dump(),
              R"({"languageCode":"ne"})");
    settle();
}

TEST_F(LanguageCubitTest, TheChoiceReachesTheServerOnlyOnlineWithALegacySession)
{
    const struct
    {
        const char *name;
        bool online;
        bool legacyToken;
        bool currentApiToken;
        int posts;
    } cases[] = {
        {"online with a legacy session", true, true, false, 1},
        {"offline", false, true, false, 0},
        {"no session", true, false, false, 0},
        {"a session of the current API only", true, false, true, 0},
    };
    for (const auto &testCase : cases) {
        m_server.clearRequests();
        m_secure.values().clear();
        m_connectivity.setOnline(testCase.online);
        if (testCase.legacyToken)
            signInLegacy();
        if (testCase.currentApiToken)
            m_secure.values()["run_1_accessTokenV2"] = "v2-token";
        const auto cubit = makeCubit();
        const int finishedBefore = m_repository->finished;
        cubit->changeLanguage(QLocale(QStringLiteral("ne")));
        if (testCase.posts > 0) {
            ASSERT_TRUE(vorna::test::waitUntil([&] {
                return m_repository->finished == finishedBefore + 1;
            })) << testCase.name;
        }
        settle();
        EXPECT_EQ(posts(), testCase.posts) << testCase.name;
        EXPECT_EQ(cubit->state().languageCode, QStringLiteral("ne")) << testCase.name;
    }
}

TEST_F(LanguageCubitTest, TheReportedCodeIsNepaliOrEnglishAndRepeatsForTheSameChoice)
{
    signInLegacy();
    const auto cubit = makeCubit();
    const char *expected[] = {"ne", "en", "en", "en"};
    const QLocale choices[] = {QLocale(QLocale::Nepali), QLocale(QLocale::English),
                               QLocale(QLocale::English), QLocale(QLocale::French)};
    for (int i = 0; i < 4; ++i) {
        cubit->changeLanguage(choices[i]);
        ASSERT_TRUE(vorna::test::waitUntil([&] { return m_repository->finished == i + 1; }));
        const ordered_json body =
            ordered_json::parse(m_server.requests().back().body.toStdString());
        EXPECT_EQ(body, ordered_json({{"preferredLocale", expected[i]}})) << i;
    }
}

TEST_F(LanguageCubitTest, ARefusedReportChangesNothingAndIsNotRetried)
{
    signInLegacy();
    for (const int status : {401, 500}) {
        m_server.clearRequests();
        m_server.on("POST", "/app/v1/vorna/updatepreferredlocale/",
                    ScriptedResponse::json(status, R"({"error":{}})"));
        const auto cubit = makeCubit();
        const int finishedBefore = m_repository->finished;
        cubit->changeLanguage(QLocale(QLocale::Nepali));
        ASSERT_TRUE(
            vorna::test::waitUntil([&] { return m_repository->finished == finishedBefore + 1; }));
        settle();
        EXPECT_EQ(posts(), 1) << status;
        EXPECT_EQ(cubit->state().languageCode, QStringLiteral("ne")) << status;
        EXPECT_EQ(m_secure.value(QStringLiteral("run_1_accessToken")),
                  QStringLiteral("legacy-token"));  // still signed in
    }
}

TEST_F(LanguageCubitTest, AHolderDestroyedWhileItsReportIsPendingDoesNotCrash)
{
    signInLegacy();
    m_server.on("POST", "/app/v1/vorna/updatepreferredlocale/",
                ScriptedResponse{.status = 200,
                                 .headers = {},
                                 .body = "{}",
                                 .delay = std::chrono::milliseconds(150),
                                 .dropConnection = false,
                                 .bodyCutAfter = std::nullopt});
    auto cubit = makeCubit();
    cubit->changeLanguage(QLocale(QLocale::Nepali));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return posts() == 1; }));
    cubit.reset();
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_repository->finished == 1; }));
    settle();
}

TEST_F(LanguageCubitTest, WithoutAnInstalledConnectivityCheckTheDeviceCountsAsOffline)
{
    signInLegacy();
    vorna::ConnectivityCheck::install(nullptr);
    const auto cubit = std::make_unique<LanguageCubit>(m_repository, nullptr, &m_secureStorage);
    cubit->changeLanguage(QLocale(QLocale::Nepali));
    settle();
    EXPECT_EQ(posts(), 0);
    vorna::ConnectivityCheck::install(&m_connectivity);
    cubit->changeLanguage(QLocale(QLocale::English));
    ASSERT_TRUE(vorna::test::waitUntil([&] { return m_repository->finished == 1; }));
    EXPECT_EQ(posts(), 1);
    vorna::ConnectivityCheck::install(nullptr);
}

}  // namespace
