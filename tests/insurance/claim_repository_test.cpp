// The claim endpoints against the fake server: encoded ids, queries and exact bodies.
#include "features/insurance/api/claim_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Calls the claim repository without any page and compares the path, query and body that reach the
// fake server. Each test scripts an answer, runs the task to its end with runTask() and then looks
// at the newest request through last() or lastBody(). Bodies are mostly compared as dumped text,
// so a change of key order or an added key breaks a test even when the values are right. The last
// test covers the way back: how an error status and a badly shaped success reach the caller.
class ClaimRepositoryTest : public AppFixture
{
protected:
    ClaimRepositoryTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Needs at least one recorded request, so call it only after a task has run.
    const RecordedRequest &last() const { return m_server.requests().last(); }
    ordered_json lastBody() const { return ordered_json::parse(last().body.toStdString()); }

    ClaimRepository m_claims;
};

TEST_F(ClaimRepositoryTest, ASubmissionSendsItsKeysInOrderAndOnlyTheOptionalOnesGiven)
{
    m_server.on("POST", "/v2/me/claims", ScriptedResponse::json(201, R"({"_id": "c1"})"));
    // Kathmandu is 5 hours 45 minutes ahead of UTC, so 10:30 there must be sent as 04:45. The odd
    // offset also exposes a conversion that handles whole hours only.
    const QDateTime at(QDate(2026, 5, 1), QTime(10, 30), QTimeZone("Asia/Kathmandu"));
    const ClaimRepository::NewClaim full{.policyId = QStringLiteral("p1"),
                                         .incidentType = QStringLiteral("leak"),
                                         .incidentAt = at,
                                         .amountClaimed = 1500,
                                         .description = QStringLiteral("Hissing"),
                                         .confirmedSupplier = false,
                                         .supplierNamedByCustomer = QStringLiteral("Sita Gas")};
    EXPECT_EQ(runTask(m_claims.submit(full)).id, u"c1");
    EXPECT_EQ(lastBody().dump(),
              R"({"policyId":"p1","incidentType":"leak","incidentAt":"2026-05-01T04:45:00.000Z",)"
              R"("amountClaimed":1500,"description":"Hissing","confirmedSupplier":false,)"
              R"("supplierNamedByCustomer":"Sita Gas"})");

    // The policy and the supplier's name are left out completely instead of being sent as null.
    // The amount, the description and the supplier flag still go out with their defaults: 0, an
    // empty text and true.
    const ClaimRepository::NewClaim bare{.incidentType = QStringLiteral("fire"), .incidentAt = at};
    runTask(m_claims.submit(bare));
    EXPECT_EQ(lastBody().dump(),
              R"({"incidentType":"fire","incidentAt":"2026-05-01T04:45:00.000Z",)"
              R"("amountClaimed":0,"description":"","confirmedSupplier":true})");
}

TEST_F(ClaimRepositoryTest, IdsGoIntoThePathAsOneEncodedSegmentEach)
{
    // A plain slash in c/1 would split the id into two path segments and address another resource,
    // so it has to arrive as %2F.
    m_server.on("POST", "/v2/me/claims/c%2F1/evidence",
                ScriptedResponse::json(201, R"({"id": "e1", "state": "uploaded"})"));
    const ClaimEvidenceModel evidence = runTask(
        m_claims.addEvidence(QStringLiteral("c/1"), QStringLiteral("bill"), QStringLiteral("d1")));
    EXPECT_EQ(evidence.id, u"e1");
    EXPECT_EQ(lastBody().dump(),
              R"({"documentId":"d1","docType":"bill","consent":true,"forAppeal":false})");
    // The last argument defaults to false, as the body above shows; passing true changes only the
    // appeal flag.
    runTask(m_claims.addEvidence(QStringLiteral("c/1"), QStringLiteral("other"),
                                 QStringLiteral("d2"), true));
    EXPECT_EQ(lastBody()["forAppeal"], true);

    // Left as it is, the question mark would end the path at /v2/me/claims/c and turn the rest
    // into a query.
    m_server.on("GET", "/v2/me/claims/c%3F1", ScriptedResponse::json(200, R"({"claim": {}})"));
    runTask(m_claims.tracker(QStringLiteral("c?1")));
    EXPECT_EQ(last().path, "/v2/me/claims/c%3F1");

    m_server.on("POST", "/v2/me/claims/c1/appeal", ScriptedResponse::json(200, R"({"id": "c1"})"));
    // A null QString is sent as an empty note, so the key is present in the body even when the
    // customer wrote nothing.
    runTask(m_claims.appeal(QStringLiteral("c1"), QString()));
    EXPECT_EQ(lastBody().dump(), R"({"note":""})");

    // Both ids in the path are encoded separately: the slash becomes %2F and the space becomes
    // %20.
    m_server.on("POST", "/v2/dealers/d%2F1/claims/c%201/verify",
                ScriptedResponse::json(200, R"({"id": "c 1"})"));
    runTask(m_claims.verify(QStringLiteral("d/1"), QStringLiteral("c 1"), QStringLiteral("ours"),
                            QString()));
    EXPECT_EQ(lastBody().dump(), R"({"decision":"ours","note":""})");
}

TEST_F(ClaimRepositoryTest, ListsAskForTheirPageAndTheDealersFilter)
{
    m_server.on("GET", "/v2/dealers/d1/claims",
                ScriptedResponse::json(200, R"({"items": [{"id": "c1"}], "page": 1, "hasMore": true})"));
    // The filter appears only when it is on, as pending=1. The page defaults to 1, and the limit
    // of 20 is sent along with it.
    EXPECT_TRUE(runTask(m_claims.fresh().dealerClaims(QStringLiteral("d1"), true)).hasMore);
    EXPECT_EQ(last().rawQuery, "pending=1&page=1&limit=20");
    runTask(m_claims.fresh().dealerClaims(QStringLiteral("d1"), false, 3));
    EXPECT_EQ(last().rawQuery, "page=3&limit=20") << "the whole list sends no pending";

    m_server.on("GET", "/v2/admin/claims", ScriptedResponse::json(200, R"({"items": []})"));
    runTask(m_claims.fresh().adminClaims());
    EXPECT_EQ(last().rawQuery, "page=1&limit=20");
    // With 20 claims to a page, the 21st is the first entry of page 2.
    runTask(m_claims.fresh().adminClaims(2));
    EXPECT_EQ(last().rawQuery, "page=2&limit=20") << "a 21st claim is reachable";
}

TEST_F(ClaimRepositoryTest, TheAdministratorsCallsSendOnlyWhatIsGiven)
{
    m_server.on("POST", "/v2/admin/claims/c1/stage", ScriptedResponse::json(200, R"({"id": "c1"})"));
    // Only the stage is set, so no paidAmount key may appear. Sending 0 or null for it would say
    // something about a payment that was not made.
    const ClaimRepository::StageChange toInsurer{.stage = QStringLiteral("insurer_review")};
    runTask(m_claims.adminSetStage(QStringLiteral("c1"), toInsurer));
    EXPECT_EQ(lastBody().dump(), R"({"stage":"insurer_review"})");
    const ClaimRepository::StageChange paid{.stage = QStringLiteral("paid"), .paidAmount = 5000};
    runTask(m_claims.adminSetStage(QStringLiteral("c1"), paid));
    EXPECT_EQ(lastBody().dump(), R"({"stage":"paid","paidAmount":5000})");

    m_server.on("PATCH", "/v2/admin/claims/c1/evidence/e%2F2", ScriptedResponse::json(200, "{}"));
    runTask(m_claims.adminSetEvidence(QStringLiteral("c1"), QStringLiteral("e/2"),
                                      QStringLiteral("rejected"), QStringLiteral("Blurred")));
    EXPECT_EQ(lastBody().dump(), R"({"state":"rejected","rejectNote":"Blurred"})");

    m_server.on("GET", "/v2/admin/claims/c1", ScriptedResponse::json(200, R"({"claim": {"id": "c1"}})"));
    // The same read is made twice in a row. An answer taken from a cache would leave the count at
    // 1.
    runTask(m_claims.adminClaim(QStringLiteral("c1")));
    runTask(m_claims.adminClaim(QStringLiteral("c1")));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/claims/c1"), 2) << "always fresh";

    // The JSON helper is used only to build the response, and its header is then replaced by an
    // image type. The body must come back as raw bytes: PNG is not valid JSON, so an attempt to
    // parse it would fail.
    ScriptedResponse picture = ScriptedResponse::json(200, "PNG");
    picture.headers = {{"Content-Type", "image/png"}};
    m_server.on("GET", "/v2/claims/c1/evidence/e1", picture);
    EXPECT_EQ(runTask(m_claims.evidenceBytes(QStringLiteral("c1"), QStringLiteral("e1"))), "PNG");
    EXPECT_EQ(last().rawQuery, "purpose=claim_review");
}

TEST_F(ClaimRepositoryTest, ARefusalReachesTheCallerWithItsCode)
{
    m_server.on("POST", "/v2/me/claims",
                ScriptedResponse::json(409, R"({"error": {"code": "claimAlreadyOpen"}})"));
    const ClaimRepository::NewClaim claim{.incidentType = QStringLiteral("fire"),
                                          .incidentAt = m_clock.now()};
    // The exception is caught by hand because the test needs the code inside it, which
    // EXPECT_THROW would not show. Screens choose their message by this code.
    try {
        runTask(m_claims.submit(claim));
        FAIL() << "no refusal";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"claimAlreadyOpen");
    }
    // The status is a success, but the body is an array where an object belongs. It must fail as
    // ModelFormatError and not pass as a home without policies.
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"([])"));
    EXPECT_THROW(runTask(m_claims.insuranceHome()), ModelFormatError);
}

}  // namespace
}  // namespace vorna::test
