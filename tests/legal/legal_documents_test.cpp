// The legal documents as the server sends them: the model's reading, the repository's
// requests and the page holder's states, against the fake server.
#include "features/legal/api/legal_repository.h"
#include "features/legal/data/models/legal_documents_result.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_role_label.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

constexpr const char *kDocumentsListPath = "/v2/me/legal-documents";

LegalDocumentModel documentFrom(const char *json)
{
    return LegalDocumentModel::fromMap(ordered_json::parse(json));
}

// Each case is read in both languages, so the fallback from Nepali to English is checked for the
// title and for the body separately.
TEST(LegalDocumentModelTest, ReadsEveryFieldLenientlyAndPicksTheLanguage)
{
    struct Case
    {
        const char *json;
        QString titleEn, titleNe, bodyEn, bodyNe;
        bool published, accepted;
    };
    const Case cases[] = {
        {R"({"contentType": "terms", "role": "customer",
             "title": {"en": "Terms", "ne": "सर्त"}, "bodyEn": "Body", "bodyNe": "मुख्य",
             "publishedAt": "2026-01-02T03:04:05Z", "acceptedAt": "2026-02-01T00:00:00Z",
             "entryId": "e1", "versionId": "v1"})",
         "Terms", "सर्त", "Body", "मुख्य", true, true},
        // No Nepali title, or a blank one: English in both languages.
        {R"({"title": {"en": "Terms"}})", "Terms", "Terms", "", "", false, false},
        {R"({"title": {"en": "Terms", "ne": "  "}, "bodyEn": "B", "bodyNe": " "})", "Terms",
         "Terms", "B", "B", false, false},
        // A title that is not an object, no bodies, instants that cannot be read.
        {R"({"title": "Terms", "publishedAt": "yesterday", "acceptedAt": null})", "", "", "", "",
         false, false},
        // Texts of other kinds are taken in their text form.
        {R"({"title": {"en": 7, "ne": true}, "bodyEn": 1.5})", "7", "true", "1.5", "1.5", false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const LegalDocumentModel document = documentFrom(c.json);
        EXPECT_EQ(document.titleFor(QStringLiteral("en")), c.titleEn);
        EXPECT_EQ(document.titleFor(QStringLiteral("ne")), c.titleNe);
        EXPECT_EQ(document.bodyFor(QStringLiteral("en")), c.bodyEn);
        EXPECT_EQ(document.bodyFor(QStringLiteral("ne")), c.bodyNe);
        EXPECT_EQ(document.publishedAt.has_value(), c.published);
        EXPECT_EQ(document.isAccepted(), c.accepted);
    }
    // The first case has every field filled in, so it also serves to check the key, here "terms"
    // and "customer" joined by a colon, and the exact instant, which is read as UTC.
    const LegalDocumentModel full = documentFrom(cases[0].json);
    EXPECT_EQ(full.key(), u"terms:customer");
    EXPECT_EQ(*full.publishedAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
}

TEST(LegalDocumentsResultTest, ListsKeepTheServersOrderAndABadElementFailsTheWhole)
{
    // A list that is not an array, such as "accepted": "none", is read as empty, while an element
    // that is not an object is an error. The kinds come as "b" then "a", so sorting them would
    // show.
    const LegalDocumentsResult result = LegalDocumentsResult::fromMap(ordered_json::parse(
        R"({"pending": [{"contentType": "b"}, {"contentType": "a"}], "accepted": "none"})"));
    ASSERT_EQ(result.pending.size(), 2u);
    EXPECT_EQ(result.pending[0].contentType, u"b");
    EXPECT_EQ(result.pending[1].contentType, u"a");
    EXPECT_TRUE(result.accepted.empty());
    EXPECT_TRUE(LegalDocumentsResult::fromMap(ordered_json::object()).pending.empty());
    // Two documents that are not objects, then a bad element after a good one and a null element.
    // The good element is not kept: the whole reading throws.
    for (const char *bad : {R"([])", R"("x")", R"({"pending": [{"contentType": "a"}, 3]})",
                            R"({"accepted": [null]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(LegalDocumentsResult::fromMap(ordered_json::parse(bad)), ModelFormatError);
    }
}

TEST(LegalRoleLabelTest, NamesTheKnownRolesAndShowsOthersAsTheyAre)
{
    AppRootStandIn root;
    // Owner and manager share one label. An unknown role comes back unchanged and an empty one
    // stays empty, so neither is an error.
    const std::pair<const char *, const char *> cases[] = {
        {"customer", "Customer"},
        {"owner", "Merchant"},
        {"manager", "Merchant"},
        {"delivery", "Delivery agent"},
        {"platform_admin", "Admin"},
        {"auditor", "auditor"},
        {"", ""},
    };
    for (const auto &[role, label] : cases)
        EXPECT_EQ(legalRoleLabel(&root.window, QString::fromUtf8(role)), QString::fromUtf8(label))
            << role;
}

class LegalRepositoryTest : public AppFixture
{
protected:
    void serve(QByteArray body, int status = 200)
    {
        m_server.on("GET", kDocumentsListPath, ScriptedResponse::json(status, std::move(body)));
    }
};

TEST_F(LegalRepositoryTest, AcceptPostsTheRoleUnderTheKindAsOneSegment)
{
    signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    // The kind contains a slash and a space. They have to arrive as %2F and %20, since a bare
    // slash would split the kind into two path segments and miss this route.
    m_server.on("POST", "/v2/me/legal-documents/terms%2Fv2%20new/accept",
                ScriptedResponse::json(200, "{}"));
    runTask(LegalRepository().accept(QStringLiteral("terms/v2 new"), QStringLiteral("owner")));
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(ordered_json::parse(m_server.requests().front().body),
              ordered_json({{"role", "owner"}}));
}

TEST_F(LegalRepositoryTest, AFetchStartedEarlyIsWaitedForLaterAndCarriesItsFailure)
{
    serve(R"({"pending": [{"contentType": "terms", "role": "customer"}]})");
    // The fetch is started and waited for in separate steps, so a caller can do other work in
    // between. Waiting uses the request already under way, as the count of one shows.
    const PendingLegalDocuments pending = LegalRepository().startFetch();
    EXPECT_EQ(runTask(LegalRepository::wait(pending)).pending.size(), 1u);
    EXPECT_EQ(m_server.requestCount("GET", kDocumentsListPath), 1);

    // Without this the second fetch could be answered from the first one's result and never meet
    // the 404.
    ApiServiceV2::clearMemoryCache();
    serve(R"({"error": {"code": "notFound"}})", 404);
    const PendingLegalDocuments failing = LegalRepository().startFetch();
    // Starting the fetch does not throw. The failure is kept and comes out here, where the result
    // is asked for.
    EXPECT_THROW(runTask(LegalRepository::wait(failing)), ApiException);
}

// Waits on the event loop until done, for at most 3 s.
bool pumpUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class LegalCubitTest : public LegalRepositoryTest
{
protected:
    // Records the kind of every state the holder publishes.
    Subscription record(LegalCubit &cubit)
    {
        // Writes loaded states as pending/accepted counts, so "loaded 1/2" means one pending
        // document and two accepted ones. A state of any other kind adds nothing to the list.
        return cubit.listen([this](const LegalState &state) {
            if (state.is<LegalLoading>())
                m_seen << QStringLiteral("loading");
            else if (const auto *loaded = state.as<LegalLoaded>())
                m_seen << QStringLiteral("loaded %1/%2")
                              .arg(loaded->pending.size())
                              .arg(loaded->accepted.size());
            else if (const auto *error = state.as<LegalError>())
                m_seen << QStringLiteral("error ") + error->code;
        });
    }
    // Tells whether a first load has ended, well or badly. It cannot be used to wait for a reload,
    // because the state from the load before already satisfies it.
    static bool settled(const LegalCubit &cubit)
    {
        return cubit.state().is<LegalLoaded>() || cubit.state().is<LegalError>();
    }

    QStringList m_seen;
};

TEST_F(LegalCubitTest, LoadsOrFailsWithTheCode)
{
    struct Case
    {
        int status;
        const char *body;
        QStringList states;
    };
    // The code of a server error is passed on as it is, while a malformed answer gets a text that
    // names the list at fault.
    const Case cases[] = {
        {200, R"({"pending": [{}], "accepted": [{}, {}]})", {"loading", "loaded 1/2"}},
        {500,
         R"({"error": {"code": "internalServerError"}})",
         {"loading", "error internalServerError"}},
        // A malformed answer fails the load, never shows half a list.
        {200, R"({"pending": [1]})", {"loading", "error malformed field: pending"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        ApiServiceV2::clearMemoryCache();
        serve(c.body, c.status);
        // The list belongs to the fixture and is shared by the cases, so the states of the case
        // before have to go first.
        m_seen.clear();
        LegalCubit cubit;
        // Recording starts before load, or the loading state could be missed. Being declared after
        // the cubit, the subscription is also destroyed before it.
        const Subscription subscription = record(cubit);
        cubit.load();
        ASSERT_TRUE(pumpUntil([&] { return settled(cubit); }));
        EXPECT_EQ(m_seen, c.states);
    }
}

TEST_F(LegalCubitTest, AnAcceptanceReloadsAndAFailedOneDoesNot)
{
    const QByteArray acceptPath = "/v2/me/legal-documents/terms/accept";
    m_server.onSequence("GET", kDocumentsListPath,
                        {ScriptedResponse::json(200, R"({"pending": [{"contentType": "terms",
                                                                     "role": "customer"}]})"),
                         ScriptedResponse::json(200, R"({"pending": [], "accepted": [{}]})")});
    m_server.onSequence("POST", acceptPath,
                        {ScriptedResponse::json(409, R"({"error": {"code": "alreadyExists"}})"),
                         ScriptedResponse::json(200, "{}")});
    LegalCubit cubit;
    const Subscription subscription = record(cubit);
    cubit.load();
    ASSERT_TRUE(pumpUntil([&] { return settled(cubit); }));
    // A copy and not a reference, since the reload after the acceptance replaces the state that
    // holds the document.
    const LegalDocumentModel document = cubit.state().as<LegalLoaded>()->pending.front();

    try {
        runTask(cubit.accept(document));
        // Reached only when the refusal did not throw. Without it, an acceptance that swallowed
        // the error would pass unnoticed.
        ADD_FAILURE() << "a refused acceptance completed";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"alreadyExists");
    }
    EXPECT_EQ(m_server.requestCount("GET", kDocumentsListPath), 1);

    // The task ends after the reload, not just after the POST: the states are compared right away,
    // with no further wait.
    runTask(cubit.accept(document));
    // The first pair comes from the load and the second from the successful acceptance. The
    // refused one published no state, so a page showing the list would not have flickered.
    EXPECT_EQ(m_seen, (QStringList{"loading", "loaded 1/0", "loading", "loaded 0/1"}));
    EXPECT_EQ(m_server.requestCount("POST", acceptPath), 2);
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.method == "POST") {
            EXPECT_EQ(ordered_json::parse(request.body), ordered_json({{"role", "customer"}}));
        }
    }
}

}  // namespace
}  // namespace vorna::test
