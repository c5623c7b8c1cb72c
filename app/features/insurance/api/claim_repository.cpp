/*
 * Turns claim operations into API requests and their answers into models. Each method is a
 * coroutine that takes a client, builds a path from segments and awaits the request; JSON answers
 * that are read go through claimAnswer and then a model's fromMap. Arguments are taken by value
 * because the coroutine can be suspended while the caller moves on, and a reference could then
 * dangle.
 */
#include "claim_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Kept as single segments, since each list entry of apiPath is encoded by itself: "me/claims" as
// one entry would not stay two segments.
const QString kClaimMe = QStringLiteral("me");
const QString kClaimClaims = QStringLiteral("claims");
const QString kClaimDealers = QStringLiteral("dealers");
const QString kClaimAdmin = QStringLiteral("admin");
const QString kClaimEvidence = QStringLiteral("evidence");

// Lets only a JSON object through to the readers, so an array, a string or null fails here with
// ModelFormatError. It returns the reference it was given, so the answer must outlive its use; the
// callers hold it in a local until fromMap has returned.
const ordered_json &claimAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

std::string claimUtf8(const QString &text)
{
    // The JSON library keeps its strings as UTF-8 while QString holds UTF-16, so text is converted
    // here before it enters a body.
    return text.toStdString();
}

}  // namespace

QCoro::Task<InsuranceHomeModel> ClaimRepository::insuranceHome() const
{
    // The client, the path and the answer are locals of the coroutine, so they live in its frame
    // and survive the suspension at co_await.
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimMe, QStringLiteral("insurance")});
    const ordered_json answer = co_await client.get(path);
    co_return InsuranceHomeModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimSummaryModel> ClaimRepository::submit(NewClaim claim) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimMe, kClaimClaims});
    // ordered_json keeps keys in the order they are assigned, so the order of these statements is
    // the order sent.
    ordered_json body = ordered_json::object();
    // Without a policy the key is left out, not sent as null.
    if (claim.policyId)
        body["policyId"] = claimUtf8(*claim.policyId);
    body["incidentType"] = claimUtf8(claim.incidentType);
    // The Z in the pattern is a plain letter and converts nothing, so toUTC() has to come first:
    // 15:30 at +05:00 is sent as 10:30:00.000Z.
    body["incidentAt"] =
        claimUtf8(claim.incidentAt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
    body["amountClaimed"] = claim.amountClaimed;
    body["description"] = claimUtf8(claim.description);
    body["confirmedSupplier"] = claim.confirmedSupplier;
    if (!claim.supplierNamedByCustomer.isEmpty())
        body["supplierNamedByCustomer"] = claimUtf8(claim.supplierNamedByCustomer);
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return ClaimSummaryModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimEvidenceModel> ClaimRepository::addEvidence(QString claimId, QString docType,
                                                             QString documentId,
                                                             bool forAppeal) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimMe, kClaimClaims, claimId, kClaimEvidence});
    // Consent is written as true here and is not a parameter, so the customer must have agreed
    // before this is called.
    ordered_json body = {{"documentId", claimUtf8(documentId)},
                         {"docType", claimUtf8(docType)},
                         {"consent", true},
                         {"forAppeal", forAppeal}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return ClaimEvidenceModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimTrackerModel> ClaimRepository::tracker(QString claimId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimMe, kClaimClaims, claimId});
    const ordered_json answer = co_await client.get(path);
    co_return ClaimTrackerModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimSummaryModel> ClaimRepository::appeal(QString claimId, QString note) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimMe, kClaimClaims, claimId, QStringLiteral("appeal")});
    // Both pairs of braces are needed: the inner one is a key with its value, which makes an
    // object. With a single pair the body would be an array of two strings.
    ordered_json body = {{"note", claimUtf8(note)}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return ClaimSummaryModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimListPage> ClaimRepository::dealerClaims(QString dealerId, bool pendingOnly,
                                                         int page) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimDealers, dealerId, kClaimClaims});
    ordered_json query = ordered_json::object();
    // The full list is asked for by leaving "pending" out, not by sending "0".
    if (pendingOnly)
        query["pending"] = "1";
    query["page"] = page;
    query["limit"] = kPageLimit;
    const ordered_json answer = co_await client.get(path, std::move(query));
    co_return ClaimListPage::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimSummaryModel> ClaimRepository::verify(QString dealerId, QString claimId,
                                                       QString decision, QString note) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kClaimDealers, dealerId, kClaimClaims, claimId, QStringLiteral("verify")});
    ordered_json body = {{"decision", claimUtf8(decision)}, {"note", claimUtf8(note)}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return ClaimSummaryModel::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimListPage> ClaimRepository::adminClaims(int page) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimAdmin, kClaimClaims});
    ordered_json query = {{"page", page}, {"limit", kPageLimit}};
    const ordered_json answer = co_await client.get(path, std::move(query));
    co_return ClaimListPage::fromMap(claimAnswer(answer));
}

QCoro::Task<ClaimTrackerModel> ClaimRepository::adminClaim(QString claimId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimAdmin, kClaimClaims, claimId});
    // The true is what asks for a fresh answer; the customer's tracker() reads without it.
    const ordered_json answer = co_await client.get(path, true);
    co_return ClaimTrackerModel::fromMap(claimAnswer(answer));
}

QCoro::Task<void> ClaimRepository::adminSetEvidence(QString claimId, QString evidenceId,
                                                    QString state, QString rejectNote) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimAdmin, kClaimClaims, claimId, kClaimEvidence, evidenceId});
    ordered_json body = {{"state", claimUtf8(state)}, {"rejectNote", claimUtf8(rejectNote)}};
    // The answer is not read, so success is simply the absence of an exception. A caller that
    // needs the claim's new state has to load it again.
    co_await client.patch(path, std::move(body));
}

QCoro::Task<ClaimSummaryModel> ClaimRepository::adminSetStage(QString claimId,
                                                              StageChange change) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimAdmin, kClaimClaims, claimId, QStringLiteral("stage")});
    ordered_json body = {{"stage", claimUtf8(change.stage)}};
    // These three test whether a value was given, not what it holds: a paidAmount of 0 or an empty
    // reason is still sent, while an unset one leaves its key out.
    if (change.decision)
        body["decision"] = claimUtf8(*change.decision);
    if (change.decisionReason)
        body["decisionReason"] = claimUtf8(*change.decisionReason);
    if (change.paidAmount)
        body["paidAmount"] = *change.paidAmount;
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return ClaimSummaryModel::fromMap(claimAnswer(answer));
}

QCoro::Task<QByteArray> ClaimRepository::evidenceBytes(QString claimId, QString evidenceId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kClaimClaims, claimId, kClaimEvidence, evidenceId});
    ordered_json query = {{"purpose", "claim_review"}};
    // The file comes back as raw bytes, so neither claimAnswer nor a model takes part.
    co_return co_await client.getBytes(path, std::move(query));
}

}  // namespace vorna
