/*
 * Sends the preferred locale through the real repository to the fake server, and checks the
 * request as well as the failure that comes back. Each test signs in with a legacy session and
 * scripts the route before it runs the returned task to its end, so the request is recorded by the
 * time it is read.
 */
#include "legacy_api_fixture.h"

#include "features/language/data/repository/language_repository.h"

namespace vorna::test {
namespace {

using Json = nlohmann::ordered_json;

class LanguageRepositoryTest : public LegacyApiTest
{
};

TEST_F(LanguageRepositoryTest, ReportsThePreferredLocale)
{
    const QString token = legacyJwt(m_clock, 60);
    signInLegacy(token, legacyJwt(m_clock, 3600));
    // An answer without a body counts as success.
    m_server.on("POST", route("updatepreferredlocale"), ScriptedResponse::json(204, ""));
    runTask(LanguageRepository().updatePreferredLocale(QStringLiteral("ne")));
    ASSERT_EQ(m_server.requests().size(), 1);
    const RecordedRequest &request = m_server.requests().front();
    EXPECT_EQ(request.body.toStdString(), Json({{"preferredLocale", "ne"}}).dump());
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token.toUtf8());
}

TEST_F(LanguageRepositoryTest, ErrorAnswersFailWithoutSigningOut)
{
    struct Case
    {
        int status;
        const char *body;
        const char *code;
    };
    // The code is read from error.code in the body. "oops" and the empty body have none, so both
    // give "unknown". A redirect status is a failure too.
    const Case cases[] = {
        {401, R"({"error":{"code":"unauthorized"}})", "unauthorized"},
        {500, "oops", "unknown"},
        {302, "", "unknown"},
    };
    signInLegacy(legacyJwt(m_clock, 60), legacyJwt(m_clock, 3600));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        m_server.on("POST", route("updatepreferredlocale"),
                    ScriptedResponse::json(c.status, c.body));
        try {
            runTask(LanguageRepository().updatePreferredLocale(QStringLiteral("en")));
            // Reached only if the call returns normally, so a missing exception fails the row.
            ADD_FAILURE() << "no ApiException";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.code(), QString::fromLatin1(c.code));
        }
        EXPECT_FALSE(signedOut());
    }
}

}  // namespace
}  // namespace vorna::test
