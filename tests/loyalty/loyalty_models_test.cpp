// The loyalty documents as the server sends them, strict where a screen relies on a number
// and lenient on the leaderboard, and the repository's calls on the fake server.
#include "features/loyalty/api/loyalty_repository.h"
#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/loyalty/data/models/daily_reward_claim_result.h"
#include "features/loyalty/data/models/loyalty_response_model.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

TEST(LoyaltySummaryModelTest, ReadsNumbersStrictlyAndFlagsOnlyFromTrue)
{
    // Only a JSON true sets a flag here: referralApplied comes as the text "true" and claimedToday
    // as 1, and both must read as false. A number is accepted where text is expected, so 4711
    // becomes the code "4711".
    const auto summary = LoyaltySummaryModel::fromMap(ordered_json::parse(R"({
        "balance": 150, "pointsRequiredForRedemption": 500, "redemptionDealerCreditNPR": 100,
        "referralCode": 4711, "referralApplied": "true", "page": 3, "hasMore": true,
        "limit": 20, "total": 41,
        "tier": {"name": "Gold", "nameNe": null, "earnRate": 1.5},
        "dailyReward": {"points": 5, "claimedToday": 1},
        "items": [{"kind": "earn", "points": 12.7, "occurredAt": "2026-03-01T10:00:00Z",
                   "note": null},
                  {"kind": "redeem", "points": -5, "occurredAt": "soon", "note": "Rs 100 off"}]
    })"));
    EXPECT_EQ(summary.balance, 150);
    EXPECT_EQ(summary.redemptionDealerCreditNPR, 100);
    EXPECT_EQ(summary.referralCode, u"4711");
    EXPECT_FALSE(summary.referralApplied);
    EXPECT_EQ(summary.page, 3);
    EXPECT_TRUE(summary.hasMore);
    ASSERT_TRUE(summary.tier);
    // nameNe is null in the tier, so displayName(true) has to fall back to the name.
    EXPECT_EQ(summary.tier->displayName(true), u"Gold");
    EXPECT_EQ(summary.dailyReward, (DailyRewardModel{.points = 5, .claimedToday = false}));
    ASSERT_EQ(summary.items.size(), 2u);
    // 12.7 is cut to 12, not rounded to 13.
    EXPECT_EQ(summary.items[0].points, 12);
    EXPECT_EQ(summary.items[0].occurredAt, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(summary.items[0].note, u"");
    EXPECT_EQ(summary.items[1].points, -5);
    // A date that does not read is the moment of reading (the fake clock's).
    EXPECT_TRUE(summary.items[1].occurredAt.isValid());
}

TEST(LoyaltySummaryModelTest, DefaultsAndTheShapesThatFailTheWholeSummary)
{
    // An items value that is no list at all reads as an empty list, unlike a list holding a wrong
    // entry, which the loop below expects to fail.
    const auto bare = LoyaltySummaryModel::fromMap(ordered_json::parse(R"({"items": "x"})"));
    // A missing page number means the first page, so the default is 1 and not 0.
    EXPECT_EQ(bare.page, 1);
    EXPECT_TRUE(bare.items.empty());
    EXPECT_FALSE(bare.tier);
    EXPECT_EQ(bare.dailyReward, DailyRewardModel{});
    EXPECT_EQ(bare.referralCode, u"");

    // Each body has one wrong value. Numbers sent as text are refused, and a wrong value nested in
    // the tier, the daily reward or a single item fails the whole summary instead of dropping that
    // part.
    for (const char *refused :
         {R"({"items": ["x"]})", R"({"balance": "150"})", R"({"page": true})", R"({"total": "41"})",
          R"({"tier": {"earnRate": "x"}})", R"({"dailyReward": {"points": "5"}})",
          R"({"items": [{"points": "1"}]})"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(LoyaltySummaryModel::fromMap(ordered_json::parse(refused)), ModelFormatError);
    }
}

TEST(LeaderboardTest, RanksAreWholeNumbersAsSentOrAsTheirText)
{
    const struct
    {
        // A rank counts when it is a JSON integer or the text of one. 3.0 parses as a
        // floating-point value, so it gives 0 just as "x" and true do. A missing or null phone
        // number becomes "***".
        const char *entry;
        qint64 rank;
        const char *phone;
    } cases[] = {
        {R"({"rank": 3, "phoneNumberMasked": "98****12"})", 3, "98****12"},
        {R"({"rank": "3"})", 3, "***"},
        {R"({"rank": 3.0, "phoneNumberMasked": null})", 0, "***"},
        {R"({"rank": "x"})", 0, "***"},
        {R"({"rank": true})", 0, "***"},
        {R"({})", 0, "***"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const auto entry = LeaderboardEntry::fromMap(ordered_json::parse(c.entry));
        EXPECT_EQ(entry.rank, c.rank);
        EXPECT_EQ(entry.phoneNumberMasked, QString::fromUtf8(c.phone));
    }
    // The cylinder count arrives as the text "12" and still reads as 12, and a currentUserRank of
    // "x" must not throw.
    const auto board = LoyaltyResponseModel::fromMap(ordered_json::parse(
        R"({"leaderboard": [{"rank": 1, "totalCylinders": "12"}], "currentUserRank": "x"})"));
    ASSERT_EQ(board.leaderboard.size(), 1u);
    EXPECT_EQ(board.leaderboard[0].totalCylinders, 12);
    // As with the summary's items, a leaderboard that is not a list is empty, while a list with an
    // entry that is not an object throws.
    EXPECT_TRUE(LoyaltyResponseModel::fromMap(ordered_json::parse(R"({"leaderboard": 7})"))
                    .leaderboard.empty());
    EXPECT_THROW(LoyaltyResponseModel::fromMap(ordered_json::parse(R"({"leaderboard": [1]})")),
                 ModelFormatError);
}

class LoyaltyRepositoryTest : public AppFixture
{
};

TEST_F(LoyaltyRepositoryTest, SendsWhatItIsGivenAndCountsEveryAnsweredClaim)
{
    m_server.on("GET", "/v2/loyalty/leaderboard",
                ScriptedResponse::json(200, R"({"leaderboard": []})"));
    m_server.on("POST", "/v2/me/referral/apply", ScriptedResponse::json(200, "{}"));
    // The three answers are used up in order by the three claims below: one that can be read, a
    // server error, and a 200 whose body is an array instead of an object.
    m_server.onSequence("POST", "/v2/me/loyalty/daily-reward/claim",
                        {ScriptedResponse::json(200, R"({"claimed": false, "points": 5})"),
                         ScriptedResponse::json(500, R"({"error": {"code": "x"}})"),
                         ScriptedResponse::json(200, R"([])")});
    const LoyaltyRepository loyalty;
    // The repository does not trim: the leading space of " d 1" survives as %20. Trimming is left
    // to the caller, and the same holds for the code sent next.
    runTask(loyalty.getLeaderboard(QStringLiteral(" d 1")));
    EXPECT_EQ(m_server.requests().back().rawQuery, "dealerId=%20d%201");
    runTask(loyalty.applyReferralCode(QStringLiteral(" ab12 ")));
    EXPECT_EQ(ordered_json::parse(m_server.requests().back().body),
              (ordered_json{{"code", " ab12 "}}));

    // changes() is static and shared by the whole process, so the test compares with a starting
    // value instead of a fixed number.
    const int before = LoyaltyRepository::changes().value();
    EXPECT_EQ(runTask(loyalty.claimDailyReward()), (DailyRewardClaimResult{.points = 5}));
    EXPECT_EQ(LoyaltyRepository::changes().value(), before + 1);
    EXPECT_THROW(runTask(loyalty.claimDailyReward()), ApiException);
    EXPECT_THROW(runTask(loyalty.claimDailyReward()), ModelFormatError);
    // Only the first claim moved the counter. Neither the 500 nor the 200 that could not be read
    // added to it.
    EXPECT_EQ(LoyaltyRepository::changes().value(), before + 1);
}

}  // namespace
}  // namespace vorna::test
