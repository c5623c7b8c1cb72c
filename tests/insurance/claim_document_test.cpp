// The claim documents as the platform sends them: defaults, the id fallback, strict numbers,
// the paid-step rewrite and hostile shapes; the draft and the typed amount.
#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/claim_list_page.h"
#include "features/insurance/api/claim_tracker_model.h"
#include "features/insurance/api/insurance_home_model.h"
#include "features/insurance/domain/claim_amount.h"

#include "core/network/json_read.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vorna {
namespace {

using nlohmann::ordered_json;

// Feeds small JSON literals to the claim, tracker, home and list page models and checks the fields
// that come out; no request is sent and no page is opened. Two policies are told apart. Lists and
// flags are lenient, so a bad entry is dropped or reads as a default, while an amount of the wrong
// type, or a claim that is not an object, throws ModelFormatError. The last two tests leave JSON
// behind and check the draft's evidence list and the parser for the amount a customer types.
ClaimSummaryModel claimOf(const char *json)
{
    return ClaimSummaryModel::fromMap(ordered_json::parse(json));
}

TEST(ClaimDocumentTest, AClaimReadsItsDefaultsAndItsIdFallback)
{
    // With only `_id` given, the remaining fields show their fallbacks. amountClaimed falls back
    // to 0 but paidAmount stays empty, so a caller can tell a claim without a payment from a
    // payment of 0.
    const ClaimSummaryModel bare = claimOf(R"({"_id": "c1"})");
    EXPECT_EQ(bare.id, u"c1");
    EXPECT_EQ(bare.stage, u"submitted");
    EXPECT_EQ(bare.incidentType, u"other");
    EXPECT_EQ(bare.amountClaimed, 0);
    EXPECT_FALSE(bare.paidAmount.has_value()) << "absent, not 0";
    EXPECT_FALSE(bare.merchantDecision.has_value());
    EXPECT_FALSE(bare.soldAt.has_value());

    // `id` wins when both keys are present, and a null `id` counts as absent, so `_id` is used.
    // With neither key the id is an empty string and nothing throws, so callers must be ready for
    // a blank id.
    EXPECT_EQ(claimOf(R"({"id": "a", "_id": "b"})").id, u"a");
    EXPECT_EQ(claimOf(R"({"id": null, "_id": "b"})").id, u"b");
    EXPECT_EQ(claimOf(R"({})").id, u"");
    EXPECT_EQ(claimOf(R"({"id": 42, "claimNumber": 7})").id, u"42") << "a number in its text form";

    // 1500.9 becomes 1500, where rounding would give 1501. The unreadable date in the same object
    // only leaves its own field empty, so one bad date does not cost the whole claim.
    const ClaimSummaryModel full = claimOf(R"({"id": "c2", "amountClaimed": 1500.9,
        "paidAmount": 5000, "stage": "paid", "decision": "approved", "merchantDecision": "not_ours",
        "soldAt": "2026-03-01T10:00:00Z", "appealFiledAt": "not a date"})");
    EXPECT_EQ(full.amountClaimed, 1500) << "truncated";
    EXPECT_EQ(full.paidAmount, 5000);
    EXPECT_TRUE(full.isPaid() && full.isApproved() && full.isDisputed());
    EXPECT_FALSE(full.isRejected());
    ASSERT_TRUE(full.soldAt.has_value());
    // The date is compared in UTC so that the result does not depend on the time zone of the
    // machine: at UTC+14, 10:00Z is already 2 March.
    EXPECT_EQ(full.soldAt->toUTC().date(), QDate(2026, 3, 1));
    EXPECT_FALSE(full.appealFiledAt.has_value()) << "an unparsable date gives none";

    // Each object here lacks an id as well, but the `{}` case above shows that this alone is
    // accepted, so the exception comes from the amount. Text, a boolean and an array are refused
    // instead of being read as 0.
    for (const char *bad : {R"({"amountClaimed": "1500"})", R"({"paidAmount": true})",
                            R"({"amountClaimed": [1]})"})
        EXPECT_THROW(claimOf(bad), ModelFormatError) << bad;
}

TEST(ClaimDocumentTest, TheTrackerReadsListsLeniently)
{
    // The bare 7 between the two steps is dropped, which moves the paid step from index 2 to index
    // 1. Text in place of the evidence list reads as an empty list.
    const ClaimTrackerModel tracker = ClaimTrackerModel::fromMap(ordered_json::parse(R"({
        "claim": {"id": "c1", "stage": "decided"},
        "steps": [{"stage": "submitted", "done": true}, 7, {"stage": "paid", "current": true}],
        "evidence": "none",
        "checklist": {"rows": [{"docType": "bill", "ready": true}, {"docType": "x"}], "total": 2},
        "appealAllowed": "true"})"));
    EXPECT_EQ(tracker.claim.id, u"c1");
    ASSERT_EQ(tracker.steps.size(), 2u) << "a non-object entry is skipped";
    // The claim is only decided here, so its current paid step stays as it was sent. The rewrite
    // needs the claim itself to be at the paid stage.
    EXPECT_TRUE(tracker.steps[1].current) << "not paid: the steps are the server's";
    EXPECT_TRUE(tracker.evidence.empty());
    ASSERT_EQ(tracker.checklist.rows.size(), 2u);
    EXPECT_EQ(tracker.checklist.rows[1].state, u"missing");
    EXPECT_FALSE(tracker.appealAllowed) << "the text \"true\" is no flag";

    // An object for steps and an array for checklist both read as empty. An evidence entry without
    // a state is "uploaded", whereas a checklist row without one is "missing", as checked above.
    const ClaimTrackerModel empty = ClaimTrackerModel::fromMap(
        ordered_json::parse(R"({"steps": {}, "checklist": [1], "evidence": [{"_id": "e"}]})"));
    EXPECT_EQ(empty.claim.stage, u"submitted") << "a missing claim reads as an empty one";
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_TRUE(empty.checklist.rows.empty());
    ASSERT_EQ(empty.evidence.size(), 1u);
    EXPECT_EQ(empty.evidence[0].id, u"e");
    EXPECT_EQ(empty.evidence[0].docType, u"other");
    EXPECT_EQ(empty.evidence[0].state, u"uploaded");

    // A missing claim is filled with defaults, but text where the claim object belongs is refused.
    // An array as the whole document is still tolerated.
    EXPECT_THROW(ClaimTrackerModel::fromMap(ordered_json::parse(R"({"claim": "c1"})")),
                 ModelFormatError);
    EXPECT_NO_THROW(ClaimTrackerModel::fromMap(ordered_json::parse(R"([1, 2])")));
}

TEST(ClaimDocumentTest, APaidClaimsCurrentPaidStepReadsDone)
{
    // Both steps arrive as current. Because the claim's stage is paid, the step with that stage
    // changes from current to done, while the decided step keeps its flag.
    const ClaimTrackerModel tracker = ClaimTrackerModel::fromMap(ordered_json::parse(R"({
        "claim": {"stage": "paid"},
        "steps": [{"stage": "decided", "current": true},
                  {"stage": "paid", "current": true, "blocked": true, "notApplicable": true}]})"));
    ASSERT_EQ(tracker.steps.size(), 2u);
    EXPECT_TRUE(tracker.steps[0].current) << "only the paid step is rewritten";
    const ClaimStepModel paid = tracker.steps[1];
    EXPECT_TRUE(paid.done);
    EXPECT_FALSE(paid.current);
    EXPECT_TRUE(paid.blocked && paid.notApplicable) << "the other flags stay";
}

TEST(ClaimDocumentTest, TheHomeAndAListPageKeepTheServersOrder)
{
    // The null entry is skipped, so p2 lands at index 1 and the order p1, p2 is kept. Only a JSON
    // boolean sets active; the number 1 leaves it false.
    const InsuranceHomeModel home = InsuranceHomeModel::fromMap(ordered_json::parse(R"({
        "policies": [{"_id": "p1", "orderId": "o1", "active": 1, "validTo": "2027-01-01T00:00:00Z"},
                     null, {"id": "p2", "active": true}],
        "claims": [{"id": "c1"}]})"));
    ASSERT_EQ(home.policies.size(), 2u);
    EXPECT_EQ(home.policies[0].id, u"p1");
    EXPECT_EQ(home.policies[0].orderId, u"o1");
    EXPECT_FALSE(home.policies[0].active) << "1 is no flag";
    EXPECT_TRUE(home.policies[0].validTo.has_value());
    EXPECT_FALSE(home.policies[1].orderId.has_value());
    EXPECT_TRUE(home.policies[1].active);
    EXPECT_EQ(home.claims.size(), 1u);

    const ClaimListPage page = ClaimListPage::fromMap(
        ordered_json::parse(R"({"items": [{"id": "a"}, {"id": "b"}], "page": 2, "hasMore": true})"));
    EXPECT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.page, 2);
    EXPECT_TRUE(page.hasMore);
    // An empty object reads as the first page, so page numbers start at 1, not 0.
    EXPECT_EQ(ClaimListPage::fromMap(ordered_json::object()).page, 1);
}

TEST(ClaimDocumentTest, TheDraftKeepsEveryDocumentOfAType)
{
    ClaimDraft draft = ClaimDraft::start(std::nullopt, QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    EXPECT_EQ(draft.incidentType, u"fire");
    EXPECT_TRUE(draft.confirmedSupplier);
    EXPECT_FALSE(draft.hasEvidenceOf(QStringLiteral("bill")));
    // Evidence is a list and not a map by type: the second bill is added beside the first, giving
    // a count of 2, instead of replacing it.
    draft.pendingEvidence.push_back({QStringLiteral("bill"), QStringLiteral("d1")});
    draft.pendingEvidence.push_back({QStringLiteral("bill"), QStringLiteral("d2")});
    EXPECT_TRUE(draft.hasEvidenceOf(QStringLiteral("bill")));
    EXPECT_EQ(draft.evidenceCountOf(QStringLiteral("bill")), 2);
    EXPECT_EQ(draft.evidenceCountOf(QStringLiteral("hospital")), 0);
}

TEST(ClaimDocumentTest, TheTypedAmountAcceptsGroupingAndNepaliDigitsOnly)
{
    const struct
    {
        const char16_t *typed;
        // Zero and no value mean different things: blank input is a valid 0, while an empty
        // optional means that the text was refused.
        std::optional<qint64> amount;
    } cases[] = {
        {u"", 0},
        {u"   ", 0},
        {u"1500", 1500},
        {u" 1500 ", 1500},
        {u"1,500", 1500},
        {u"1,50,000", 150000},
        {u"१५००", 1500},
        {u"१,५००", 1500},
        {u"1500.50", std::nullopt},
        {u"1500.", std::nullopt},
        {u"12abc", std::nullopt},
        {u"-5", std::nullopt},
        {u",500", std::nullopt},
        {u"1,,500", std::nullopt},
        {u"1500,", std::nullopt},
        {u"1 500", std::nullopt},
        {u"99999999999999999999", std::nullopt},
    };
    // Commas are accepted only between digits, without checking group sizes for the South Asian
    // form, so 1,50,000 gives 150000. The twenty nines exceed the largest qint64, which has
    // nineteen digits, and give no value instead of a wrapped number. The typed text is added to a
    // failure so that the row can be found.
    for (const auto &testCase : cases)
        EXPECT_EQ(parseClaimAmount(QString::fromUtf16(testCase.typed)), testCase.amount)
            << QString::fromUtf16(testCase.typed).toStdString();
}

}  // namespace
}  // namespace vorna
