// The language holder over the real repository, against the fake server.
#include "features/language/presentation/language_cubit.h"

#include "legacy_api_fixture.h"

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Each test makes its own holder over the store, clock, connectivity and server that the base
// fixture provides, so whatever outlives a holder can be read from the store or from the requests
// the server recorded.
class LanguageCubitTest : public LegacyApiTest
{
protected:
    LanguageCubitTest()
    {
        // A default answer that accepts the report. A test that needs another one scripts the same
        // route again before it makes its choice.
        m_server.on("POST", route("updatepreferredlocale"),
                    ScriptedResponse::json(200, R"({"ok":true})"));
    }

    // The holder takes no arguments and finds the store by itself, so a second call on the same
    // store stands for a restart of the app.
    static std::unique_ptr<LanguageCubit> makeCubit() { return std::make_unique<LanguageCubit>(); }
    // This hides the base method of the same name, so the call inside has to be qualified. The
    // first token, the one sent with requests, is given the shorter life.
    void signInLegacy()
    {
        LegacyApiTest::signInLegacy(legacyJwt(m_clock, 600), legacyJwt(m_clock, 3600));
    }
    // Counts the reports that have arrived since the last clearRequests(), whatever the server
    // answered to them.
    int posts() const { return m_server.requestCount("POST", route("updatepreferredlocale")); }
    // Lets a report that was started run to its end (or to where it stops).
    static void settle()
    {
        // processEvents() does not wait when nothing is queued, so this gives started work its
        // turns without a fixed sleep. It serves the checks that something does not happen, where
        // there is no condition to wait for.
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
    }
};

TEST_F(LanguageCubitTest, RestoresTheStoredLanguage)
{
    // Just a text code inside an object is taken over. The last three rows are valid JSON of the
    // wrong shape, and they fall back to "en" as an empty store does.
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
        // The rows share one store, so it is emptied first; a null stored value then really means
        // that nothing is there.
        m_stateStore.removeAll();
        if (testCase.stored)
            m_stateStore.write(QStringLiteral("LanguageCubit"),
                               ordered_json::parse(testCase.stored));
        EXPECT_EQ(makeCubit()->state().languageCode, QString::fromLatin1(testCase.languageCode))
            << testCase.name;
    }
}

TEST_F(LanguageCubitTest, AChoiceIsPublishedAtOnceAndSurvivesARestart)
{
    auto cubit = makeCubit();
    std::vector<QString> seen;
    const auto subscription =
        cubit->listen([&](const LanguageState &state) { seen.push_back(state.languageCode); });
    cubit->changeLanguage(QLocale(QLocale::Nepali));
    // No event loop turn lies between the choice and these checks, so publishing and storing both
    // happen inside changeLanguage(). The single entry also shows that listen() does not replay
    // the "en" the holder started with.
    EXPECT_EQ(seen, std::vector{QStringLiteral("ne")});
    EXPECT_EQ(cubit->state().locale().language(), QLocale::Nepali);
    EXPECT_EQ(m_stateStore.value(QStringLiteral("LanguageCubit"))->dump(),
              R"({"languageCode":"ne"})");
    settle();
    cubit.reset();
    EXPECT_EQ(makeCubit()->state().languageCode, QStringLiteral("ne"));
}

TEST_F(LanguageCubitTest, TheChoiceReachesTheServerOnlyOnlineWithALegacySession)
{
    // Each of the last three rows takes away one condition of the first, and the expected count
    // drops from 1 to 0.
    const struct
    {
        const char *name;
        bool online;
        bool legacySession;
        bool currentApiSession;
        int posts;
    } cases[] = {
        {"online with a legacy session", true, true, false, 1},
        {"offline", false, true, false, 0},
        {"no session", true, false, false, 0},
        {"a session of the current API only", true, false, true, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_server.clearRequests();
        // A run of its own: the store keeps the tokens of the last one in memory as well.
        m_secure.values().clear();
        startNewRun();
        m_connectivity.setOnline(testCase.online);
        if (testCase.legacySession)
            signInLegacy();
        if (testCase.currentApiSession)
            signIn(legacyJwt(m_clock, 600), legacyJwt(m_clock, 3600));
        const auto cubit = makeCubit();
        cubit->changeLanguage(QLocale(QStringLiteral("ne")));
        // A report that is due can be waited for, but a count of 0 means something only after
        // settle() has given a late request its chance. In the first row the same settling would
        // reveal a second post.
        if (testCase.posts > 0) {
            ASSERT_TRUE(waitUntil([&] { return posts() == testCase.posts; }));
        }
        settle();
        EXPECT_EQ(posts(), testCase.posts);
        if (testCase.posts > 0) {
            EXPECT_EQ(m_server.requests().back().body.toStdString(),
                      ordered_json({{"preferredLocale", "ne"}}).dump());
        }
        // The choice holds in all four rows, whether or not it was reported.
        EXPECT_EQ(cubit->state().languageCode, QStringLiteral("ne"));
    }
}

TEST_F(LanguageCubitTest, TheReportedCodeIsNepaliOrEnglishAndRepeatsForTheSameChoice)
{
    signInLegacy();
    const auto cubit = makeCubit();
    // The repeated English row expects one more post although the language does not change, and
    // French, which is neither of the two codes, is reported as "en".
    const struct
    {
        QLocale choice;
        const char *reported;
    } cases[] = {
        {QLocale(QLocale::Nepali), "ne"},
        {QLocale(QLocale::English), "en"},
        {QLocale(QLocale::English), "en"},
        {QLocale(QLocale::French), "en"},
    };
    // Requests are not cleared between the rows, so the wait is for the running total: the third
    // choice waits for 3 posts. Waiting before the next choice also keeps back() the request of
    // the current row.
    int sent = 0;
    for (const auto &testCase : cases) {
        cubit->changeLanguage(testCase.choice);
        ++sent;
        ASSERT_TRUE(waitUntil([&] { return posts() == sent; }));
        EXPECT_EQ(ordered_json::parse(m_server.requests().back().body.toStdString()),
                  ordered_json({{"preferredLocale", testCase.reported}}))
            << testCase.reported;
    }
}

TEST_F(LanguageCubitTest, ARefusedReportChangesNothingAndIsNotRetried)
{
    signInLegacy();
    // Kept to show that neither refusal replaces the access token.
    const QString token = access();
    for (const int status : {401, 500}) {
        SCOPED_TRACE(status);
        m_server.clearRequests();
        m_server.on("POST", route("updatepreferredlocale"),
                    ScriptedResponse::json(status, R"({"error":{}})"));
        const auto cubit = makeCubit();
        cubit->changeLanguage(QLocale(QLocale::Nepali));
        ASSERT_TRUE(waitUntil([&] { return posts() == 1; }));
        // One post has already arrived here; a retry would come during these turns and raise the
        // count to 2.
        settle();
        EXPECT_EQ(posts(), 1);
        EXPECT_EQ(cubit->state().languageCode, QStringLiteral("ne"));
        EXPECT_FALSE(signedOut());
        EXPECT_EQ(access(), token);
        EXPECT_EQ(m_signInsOpened, 0);
    }
}

TEST_F(LanguageCubitTest, AHolderDestroyedWhileItsReportIsPendingDoesNotCrash)
{
    signInLegacy();
    // The server records the request on arrival but holds its answer back for 150 ms, which leaves
    // a gap in which the holder can be destroyed.
    m_server.on("POST", route("updatepreferredlocale"),
                ScriptedResponse{.status = 200,
                                 .headers = {},
                                 .body = "{}",
                                 .delay = std::chrono::milliseconds(150),
                                 .dropConnection = false,
                                 .bodyCutAfter = std::nullopt});
    auto cubit = makeCubit();
    cubit->changeLanguage(QLocale(QLocale::Nepali));
    ASSERT_TRUE(waitUntil([&] { return posts() == 1; }));
    cubit.reset();
    // Waiting 250 ms, longer than the 150 ms delay, lets the answer come in with the holder
    // already gone. Nothing is checked afterwards: getting through these lines is the result.
    QTest::qWait(250);
    settle();
}

}  // namespace
}  // namespace vorna::test
