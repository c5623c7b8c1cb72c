// The daily reward section on a page, against the fake server: when it offers the bonus,
// the claim with its answers, the celebration on the injected clock and its motion.
#include "features/loyalty/api/daily_reward_section.h"
#include "features/loyalty/presentation/widgets/daily_reward_card.h"
#include "features/loyalty/presentation/widgets/daily_reward_motion.h"

#include "core/network/api_service_v2.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "loyalty_root.h"

#include <QVBoxLayout>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// A home that places the section without arguments.
class RewardHostPage final : public QWidget
{
public:
    // The stretch after the section takes the page's spare height, so the section stays at the top
    // at the height its own content asks for.
    explicit RewardHostPage(QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        section = new DailyRewardSection(this);
        column->addWidget(section);
        column->addStretch(1);
    }

    // Owned by the page through its Qt parent, so the pointer is only good while the page exists.
    DailyRewardSection *section;
};

// Each test scripts the server, calls open() and then drives the returned section. Subclasses
// differ only in the device settings they hand to the constructor.
class DailyRewardTest : public LoyaltyPageTest
{
protected:
    // The root is built from device before any page opens, so text scale and motion are already
    // settled when the section is created. Animations are off unless a subclass asks for them.
    explicit DailyRewardTest(MediaSettings device = {.disableAnimations = true})
    {
        m_root = std::make_unique<AppRootStandIn>(device);
        m_root->routes.add(
            QStringLiteral("/RewardHostPage"),
            [](const RouteState &, QWidget *parent) { return new RewardHostPage(parent); });
    }

    // Scripts the summary before the route opens, because the section reads it once it is on the
    // page. Returns null, with a failure recorded, when the current page is not the host, so
    // callers assert on the result before using it.
    DailyRewardSection *open(const QByteArray &summary)
    {
        m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(200, summary));
        m_root->open(QStringLiteral("/RewardHostPage"));
        auto *host = dynamic_cast<RewardHostPage *>(m_root->navigator->currentPage());
        EXPECT_NE(host, nullptr);
        if (!host)
            return nullptr;
        DailyRewardSection *section = host->section;
        // Waits for the summary to be read, not for an offer: summaries without a reward to offer
        // also have to give reward() a value to get past here. A timeout records a failure but
        // still returns the section.
        EXPECT_TRUE(QTest::qWaitFor([section] { return section->reward().has_value(); }));
        AppRootStandIn::settle();
        return section;
    }

    // Needs a section that is offering its reward, since card() is null otherwise.
    void press(DailyRewardSection *section) { section->card()->button()->tap(); }

    // An empty string means that no snack bar is showing.
    QString snack() const
    {
        SnackPanel *panel = currentSnackBar(m_root->navigator);
        return panel ? panel->message() : QString();
    }
};

constexpr const char *kOffered = R"({"dailyReward":{"points":5,"claimedToday":false}})";

TEST_F(DailyRewardTest, NothingIsOfferedWithoutPointsOrOnceClaimedToday)
{
    // One summary for each reason to offer nothing: no reward at all, a reward of zero points, and
    // five points already claimed today.
    for (const char *summary : {R"({})", R"({"dailyReward":{"points":0}})",
                                R"({"dailyReward":{"points":5,"claimedToday":true}})"}) {
        SCOPED_TRACE(summary);
        // All three rounds read the same path, so an answer kept from the round before could
        // otherwise stand in for the new summary.
        ApiServiceV2::clearMemoryCache();
        DailyRewardSection *section = open(summary);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->card(), nullptr);
        EXPECT_FALSE(section->isVisible());
    }
}

TEST_F(DailyRewardTest, AClaimGrantedCelebratesThenFoldsOnTheClock)
{
    m_server.on("POST", "/v2/me/loyalty/daily-reward/claim",
                ScriptedResponse::json(200, R"({"claimed":true,"points":5,"balance":155})"));
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->card(), nullptr);
    EXPECT_GT(section->height(), 0);
    EXPECT_EQ(section->card()->button()->label(), u"+5 points");
    // The counter is reached through a static call and may have moved before this point, so the
    // test compares against a starting value instead of a fixed number.
    const int changes = LoyaltyRepository::changes().value();
    press(section);
    press(section);  // one claim at a time
    // Checked before the event loop runs again: the tap itself has to set the flag, which is what
    // lets the second press be ignored.
    EXPECT_TRUE(section->claiming());
    ASSERT_TRUE(QTest::qWaitFor([section] { return section->celebrating(); }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/loyalty/daily-reward/claim"), 1);
    EXPECT_EQ(LoyaltyRepository::changes().value(), changes + 1);
    EXPECT_EQ(snack(), u"+5 points added!");
    EXPECT_EQ(section->card()->button()->label(), u"Claimed");
    // Motion is reduced here: nothing moves.
    EXPECT_NE(section->card()->burst().state(), QAbstractAnimation::Running);
    // The fold is due at 900 ms on the injected clock. At 899 ms the settle gives an early fold
    // the chance to show itself, and the last millisecond then has to bring it.
    m_clock.advance(899ms);
    AppRootStandIn::settle();
    EXPECT_FALSE(section->folded());
    m_clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([section] { return section->folded(); }));
    EXPECT_FALSE(section->isVisible());
}

TEST_F(DailyRewardTest, ANotGrantedClaimKeepsTheClaimedLookAndAFailureTheOffer)
{
    // The answers are used in order: the first press meets the server error, the second a valid
    // answer that grants nothing.
    m_server.onSequence("POST", "/v2/me/loyalty/daily-reward/claim",
                        {ScriptedResponse::json(500, R"({"error":{"code":"x"}})"),
                         ScriptedResponse::json(200, R"({"claimed":false,"points":0})")});
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    press(section);
    // The flag goes up within the tap, so this wait cannot pass before the claim has begun.
    ASSERT_TRUE(QTest::qWaitFor([section] { return !section->claiming(); }));
    EXPECT_EQ(snack(), u"Something went wrong. Please try again.");
    EXPECT_TRUE(section->card()->button()->claimable());

    press(section);
    // An answer of claimed false still marks today as claimed. The card then stays in place with
    // its button disabled, without the celebration or the fold that a granted claim brings.
    ASSERT_TRUE(QTest::qWaitFor([section] { return section->reward()->claimedToday; }));
    AppRootStandIn::settle();
    EXPECT_FALSE(section->celebrating());
    EXPECT_FALSE(section->folded());
    EXPECT_FALSE(section->card()->button()->claimable());
    EXPECT_FALSE(section->card()->button()->accessibleActionEnabled());
    EXPECT_EQ(section->card()->button()->label(), u"Claimed");
}

TEST_F(DailyRewardTest, LeavingDuringTheCelebrationChangesNothingAfterwards)
{
    m_server.on("POST", "/v2/me/loyalty/daily-reward/claim",
                ScriptedResponse::json(200, R"({"claimed":true,"points":5})"));
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    press(section);
    ASSERT_TRUE(QTest::qWaitFor([section] { return section->celebrating(); }));
    // Leaves while the fold is still pending. The section must not be touched from here on, so the
    // test has no expectations left: it passes if the clock can go past the 900 ms without a
    // crash.
    m_root->navigator->pop();
    AppRootStandIn::settle();
    m_clock.advance(900ms);
    AppRootStandIn::settle();
}

TEST_F(DailyRewardTest, AtTextScaleTwoTheButtonStandsBesideTheTexts)
{
    // Set before the page opens, so the first layout already uses it. Exactly 2.0 still counts as
    // side by side; only a larger scale stacks the card.
    m_root->accessibility.setTextScale(2.0);
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->card()->stacked());
    EXPECT_GT(section->card()->button()->geometry().left(), section->card()->width() / 2);
}

class DailyRewardLargeTextTest : public DailyRewardTest
{
protected:
    // The device's own setting may go above what the app's holder offers.
    DailyRewardLargeTextTest()
        : DailyRewardTest({.textScale = 2.5, .disableAnimations = true})
    {}
};

TEST_F(DailyRewardLargeTextTest, AboveTextScaleTwoTheButtonGoesUnderTheTexts)
{
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->card()->stacked());
    const QRect button = section->card()->button()->geometry();
    // Left edge in the first quarter and top below the first third: together they place the button
    // under the texts, not merely further left.
    EXPECT_LT(button.left(), section->card()->width() / 4);
    EXPECT_GT(button.top(), section->card()->height() / 3);
}

// Runs with animations on, which the celebration needs before its controllers start.
class DailyRewardMotionTest : public DailyRewardTest
{
protected:
    DailyRewardMotionTest()
        : DailyRewardTest({.disableAnimations = false})
    {}
};

TEST_F(DailyRewardMotionTest, TheCelebrationRunsItsThreeControllers)
{
    m_server.on("POST", "/v2/me/loyalty/daily-reward/claim",
                ScriptedResponse::json(200, R"({"claimed":true,"points":5})"));
    DailyRewardSection *section = open(kOffered);
    ASSERT_NE(section, nullptr);
    press(section);
    ASSERT_TRUE(QTest::qWaitFor([section] { return section->celebrating(); }));
    // The burst is the longest of the three, and its 900 ms equal the time after which the section
    // folds. The injected clock is not advanced here, so the fold does not come due during these
    // checks.
    EXPECT_EQ(section->card()->pop().duration(), 500);
    EXPECT_EQ(section->card()->burst().duration(), 900);
    EXPECT_EQ(section->card()->ring().duration(), 550);
    EXPECT_EQ(section->card()->burst().state(), QAbstractAnimation::Running);

    namespace motion = daily_reward_motion;
    // The motion functions take progress from 0 to 1. The ends are checked first: the pop starts
    // and finishes at natural size, the ring fades out completely, and the floating text ends 38
    // above its start.
    EXPECT_DOUBLE_EQ(motion::popScale(0), 1.0);
    EXPECT_NEAR(motion::popScale(1), 1.0, 1e-9);
    EXPECT_NEAR(motion::ringScale(0), 0.85, 1e-9);
    EXPECT_NEAR(motion::ringOpacity(1), 0.0, 1e-9);
    EXPECT_NEAR(motion::floatY(1), -38, 1e-9);
    EXPECT_NEAR(motion::floatOpacity(0), 0, 1e-9);
    EXPECT_NEAR(motion::floatScale(0), 0.7, 1e-9);
    // The eased run crosses the sequences' joints in their order.
    EXPECT_LT(motion::popScale(0.15), 1.0);
    // Halfway through, the floating text is practically opaque, although it starts at zero; the
    // pop, by contrast, has already dipped below its natural size at 0.15.
    EXPECT_GT(motion::floatOpacity(0.5), 0.99);
}

}  // namespace
}  // namespace vorna::test
