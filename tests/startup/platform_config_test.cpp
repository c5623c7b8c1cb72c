// The public configuration's reading, the version comparison and the repository's fetch
// against the fake server.
#include "features/app_version/api/platform_config_repository.h"
#include "features/app_version/data/models/platform_shell_config_model.h"
#include "features/app_version/domain/version_compare.h"

#include "app_fixture.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Covers the path of the public configuration from version strings and JSON text to the stored
// copy. The first tests call the comparison and the model's fromJson directly, with no server. The
// repository tests then script the fake server's answers and look at both the returned optional
// and the storage, since a failed fetch must show in the first and leave no trace in the second.
// Its time limit runs on the fixture's m_clock, while the server's delay passes in real time.
TEST(VersionCompareTest, ComparesTheFirstThreePartsOfTheNormalizedVersion)
{
    struct Case
    {
        const char *a;
        const char *b;
        bool less;
    };
    // Parts compare as numbers, so 9 is below 10, and a missing part counts as 0, so 1.2 and 1.2.0
    // are equal both ways. A fourth part is ignored. Text after a plus sign or an inner space is
    // cut, but a hyphen is not: in 2.0.3-beta the third part does not count as 3, and the version
    // ranks below 2.0.1. An empty version ranks below 0.0.1.
    const Case cases[] = {
        {"2.0.9", "2.0.10", true},
        {"2.0.10", "2.0.9", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"1.2.3", "1.2.3.9", false},
        {"1.2.3.1", "1.2.3.9", false},
        {"2.0.3-beta", "2.0.1", true},
        {"2.0.27+274", "2.0.27", false},
        {"2.0.27", "2.0.27+300", false},
        {"2.0.27 beta", "2.0.27", false},
        {" 2.0.26 ", "2.0.27", true},
        {"2.0.27", "", false},
        {"", "0.0.1", true},
        {"3.0.0", "10.0.0", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isVersionLessThan(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.less)
            << c.a << " < " << c.b;
    }
    EXPECT_EQ(normalizeVersion(QStringLiteral(" 2.0.27+274 x")), u"2.0.27");
    EXPECT_EQ(normalizeVersion(QStringLiteral("2.0.27 +274")), u"2.0.27");
}

TEST(PlatformShellConfigTest, AWrongTypeOfAStrictValueMakesTheWholeDocumentUnavailable)
{
    // Strictness depends on the place: socialLinks and survey must be objects, though the values
    // inside them may have a wrong type, as the next list shows. Under appVersion and support the
    // inner values are strict too.
    const char *const unavailable[] = {
        R"({"maintenanceMode": "true"})",
        R"({"appVersion": []})",
        R"({"appVersion": {"windows": "2.0"}})",
        R"({"appVersion": {"android": {"version": 2}}})",
        R"({"appVersion": {"windows": {"minVersion": 1}}})",
        R"({"appVersion": {"windows": {"storeUrl": false}}})",
        R"({"support": {"email": 5}})",
        R"({"support": "x"})",
        R"({"socialLinks": []})",
        R"({"survey": "x"})",
        R"([])",
    };
    for (const char *text : unavailable)
        EXPECT_FALSE(PlatformShellConfigModel::fromJson(ordered_json::parse(text))) << text;

    // Null counts as absent and unknown keys are ignored at both levels. A moreTileLayout of the
    // wrong type is tolerated even as a whole, unlike socialLinks.
    const char *const available[] = {
        R"({})",
        R"({"maintenanceMode": null, "appVersion": null, "support": null})",
        R"({"socialLinks": {"facebook": 5}, "survey": {"url": 5}, "moreTileLayout": 3})",
        R"({"unknown": {"deep": [1, 2]}, "appVersion": {"windows": {"extra": 1}}})",
    };
    for (const char *text : available)
        EXPECT_TRUE(PlatformShellConfigModel::fromJson(ordered_json::parse(text))) << text;
}

TEST(PlatformShellConfigTest, ReadsItsValuesWithTheirDefaults)
{
    const auto config = PlatformShellConfigModel::fromJson(ordered_json::parse(R"({
        "maintenanceMode": true,
        "appVersion": {"windows": {"version": "2.1.0", "minVersion": "", "storeUrl": "https://s"}},
        "support": {"phone": "980"},
        "socialLinks": {"x": "  https://x.com/v  ", "website": 3},
        "moreTileLayout": {"groupOrder": ["a", 1, "b"], "tileOrder": {"a": ["t", 2], "b": 4}},
        "survey": {"url": 5, "title": "Tell us"}
    })"));
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->maintenanceMode);
    EXPECT_EQ(config->appVersion.windows.version, u"2.1.0");
    // A minVersion given as an empty string is kept as a value, while the missing one of android
    // below holds none; the missing version there becomes 0.0.0 instead.
    EXPECT_EQ(config->appVersion.windows.minVersion, QString());
    EXPECT_EQ(config->appVersion.android.version, u"0.0.0");
    EXPECT_FALSE(config->appVersion.android.minVersion);
    EXPECT_TRUE(config->support.hasAnyChannel());
    EXPECT_EQ(config->socialLinks.valueOf(QStringLiteral("x")), u"https://x.com/v");
    // A link that is not a string and a name that is not known both read as empty, so valueOf
    // alone cannot tell them apart.
    EXPECT_EQ(config->socialLinks.valueOf(QStringLiteral("website")), QString());
    EXPECT_EQ(config->socialLinks.valueOf(QStringLiteral("myspace")), QString());
    // Writing back gives all seven names in a fixed order, those without a link as empty strings,
    // and the link of x already trimmed.
    EXPECT_EQ(
        config->socialLinks.toJson().dump(),
        R"({"facebook":"","instagram":"","tiktok":"","youtube":"","x":"https://x.com/v","linkedin":"","website":""})");
    // Entries that are not strings are dropped one by one and the rest keep their order. A tile
    // list that is no array still leaves its key, with an empty list.
    EXPECT_EQ(config->moreTileLayout.groupOrder, QStringList({"a", "b"}));
    EXPECT_EQ(config->moreTileLayout.tileOrder.at(QStringLiteral("a")), QStringList({"t"}));
    EXPECT_TRUE(config->moreTileLayout.tileOrder.at(QStringLiteral("b")).isEmpty());
    // The number 5 becomes text here, whereas the number given for the website link was read as
    // empty.
    EXPECT_EQ(config->surveyUrl, u"5");
    EXPECT_EQ(config->surveyTitle, u"Tell us");
}

class PlatformConfigRepositoryTest : public AppFixture
{
protected:
    static constexpr const char *kPath = "/v2/platform-config/public";
};

TEST_F(PlatformConfigRepositoryTest, AGoodAnswerIsStoredAsReceivedAndABadOneLeavesTheCopy)
{
    // Neither zeta nor alpha is a key the model test reads, and they are out of alphabetical
    // order, so an equal dump shows that the received document is stored, not one rebuilt from the
    // model. The text has no spaces because dump() writes none.
    const QByteArray good = R"({"maintenanceMode":false,"zeta":1,"alpha":{"b":2}})";
    m_server.onSequence("GET", kPath,
                        {ScriptedResponse::json(200, good),
                         ScriptedResponse::json(200, R"({"maintenanceMode":"true"})"),
                         ScriptedResponse::json(500, "{}")});
    EXPECT_TRUE(runTask(PlatformConfigRepository().fetchPublic()));
    ASSERT_NE(m_storage.rawItem(PlatformConfigRepository::kStoreKey), nullptr);
    EXPECT_EQ(m_storage.rawItem(PlatformConfigRepository::kStoreKey)->dump(), good.toStdString());
    // The first round meets a 200 answer with a wrong type, the second a 500. Both must give no
    // result and leave the stored text as it was.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(runTask(PlatformConfigRepository().fresh().fetchPublic()));
        EXPECT_EQ(m_storage.rawItem(PlatformConfigRepository::kStoreKey)->dump(),
                  good.toStdString());
    }
    EXPECT_TRUE(PlatformConfigRepository::cached());
}

TEST_F(PlatformConfigRepositoryTest, GivesUpAfterFiveSecondsAndStoresNoLateAnswer)
{
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"maintenanceMode":true})");
    slow.delay = std::chrono::milliseconds(300);
    m_server.on("GET", kPath, slow);
    // The outer optional tells whether the fetch has ended, the inner one whether it brought a
    // configuration.
    std::optional<std::optional<PlatformShellConfigModel>> result;
    // The lambda needs a name: the coroutine reaches its captures through the lambda object, which
    // must live until the coroutine ends.
    auto fetch = [&]() -> QCoro::Task<void> {
        result = co_await PlatformConfigRepository().fetchPublic();
    };
    QCoro::Task<void> task = fetch();
    // One millisecond short of the limit the fetch must still be pending; the next one ends it
    // with an empty result.
    m_clock.advance(std::chrono::milliseconds(4'999));
    EXPECT_FALSE(result);
    m_clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    // The late answer arrives and is dropped.
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop in real time until the server has seen the request and 600 ms have
    // passed, twice the answer's delay. Without this wait the last check would pass before the
    // answer could arrive.
    while (m_server.requests().isEmpty() || waited.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(PlatformConfigRepository::cached());
}

}  // namespace
}  // namespace vorna::test
