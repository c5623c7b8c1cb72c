/*
 * Loads today's bonus, offers it on a card, sends the claim and folds the card away. The
 * constructor launches load(), a tap launches claim(), and both only change flags and then call
 * showState(), which derives the card's look from them. When offered() flips, showState() starts
 * animateTo(); while that runs, heightForWidth() reports the animated m_shownHeight, so the host's
 * layout follows each step. The card itself keeps its full height and is clipped by the section.
 */
#include "daily_reward_section.h"

#include "features/loyalty/data/models/daily_reward_claim_result.h"
#include "features/loyalty/presentation/widgets/daily_reward_card.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/utils/clock.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QEasingCurve>
#include <QEvent>

#include <chrono>

namespace vorna {

namespace {

// The claim, sent without a key; a lost answer is settled by the summary, which says
// whether today's bonus has been claimed.
struct DailyRewardClaim final
{
    using Value = DailyRewardClaimResult;

    LoyaltyRepository repository{};
    qint64 points = 0;

    QString figures() const { return QStringLiteral("daily-reward"); }
    QString keyAt(const QDateTime &) const { return {}; }

    QCoro::Task<DailyRewardClaimResult> send(WriteAttempt) const
    {
        co_return co_await repository.claimDailyReward();
    }

    QCoro::Task<std::optional<DailyRewardClaimResult>> readBack(WriteAttempt) const
    {
        const LoyaltySummaryModel summary = co_await repository.fresh().getSummary(1, 1);
        if (!summary.dailyReward.claimedToday)
            co_return std::nullopt;
        // The claim took place: its answer was lost on the way.
        LoyaltyRepository::changes().setValue(LoyaltyRepository::changes().value() + 1);
        // The summary says that the bonus was claimed but this result also needs an amount, so the
        // points taken from the card are used: a claim made for 50 reports 50.
        co_return DailyRewardClaimResult{.claimed = true, .points = points};
    }
};

}  // namespace

DailyRewardSection::DailyRewardSection(QWidget *parent)
    : DailyRewardSection(LoyaltyRepository(), parent)
{}

DailyRewardSection::DailyRewardSection(LoyaltyRepository repository, QWidget *parent)
    : KitWidget(parent)
    , m_repository(std::move(repository))
{
    // Fixed vertically, so that a host's layout keeps to the height the section reports and does
    // not stretch it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Hidden, it takes no room in its host's column, not even the column's spacing.
    hide();
    m_height.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_height, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownHeight = value.toInt();
        updateGeometry();
    });
    // The animation is no longer running here, so resizing() is false and the layout reads the
    // settled height. After a fold offered() is false and the section hides; after growing it
    // stays visible.
    connect(&m_height, &QVariantAnimation::finished, this, [this] {
        setVisible(offered());
        updateGeometry();
    });
    launch(load());
}

bool DailyRewardSection::offered() const
{
    // A bonus of 0 points is never offered, and neither is one whose card has folded away.
    return m_card && m_reward && m_reward->points >= 1 && !m_hidden;
}

int DailyRewardSection::cardHeight(int width) const
{
    if (!m_card)
        return 0;
    return m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
}

int DailyRewardSection::heightForWidth(int width) const
{
    // During a resize the width is ignored: the animated height wins over what the card would
    // want.
    if (resizing())
        return m_shownHeight;
    return offered() ? cardHeight(width) : 0;
}

QSize DailyRewardSection::sizeHint() const
{
    // Before the first layout the width may be 0, which would give a meaningless card height; 360
    // is assumed until then.
    const int width = this->width() > 0 ? this->width() : 360;
    return {width, heightForWidth(width)};
}

bool DailyRewardSection::event(QEvent *event)
{
    // The card wants another height (a text scale, a language, its look): so does the section.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeCard();
    }
    return KitWidget::event(event);
}

void DailyRewardSection::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeCard();
}

void DailyRewardSection::placeCard()
{
    // Its whole height, anchored at the top: the section folds over it from the bottom.
    if (m_card)
        m_card->setGeometry(0, 0, width(), cardHeight(width()));
}

QCoro::Task<void> DailyRewardSection::load()
{
    const Owner owner(this);
    const LoyaltyRepository loyalty = m_repository.ownedBy(owner);
    QCoro::Task<LoyaltySummaryModel> reading = asApiFailure(loyalty.getSummary(1, 1));
    Outcome<LoyaltySummaryModel> summary = co_await owner.attempt(std::move(reading));
    // A failure shows nothing and is not tried again.
    if (!summary)
        co_return;
    m_reward = summary.value().dailyReward;
    // A bonus already claimed at load time keeps showState() from making a card at all, so there
    // is nothing to fold.
    m_hidden = m_reward->claimedToday;
    showState();
}

QCoro::Task<void> DailyRewardSection::claim()
{
    // Turns away a tap before the bonus is loaded, after it is claimed, or while a claim is under
    // way.
    if (!m_reward || m_reward->claimedToday || m_claiming)
        co_return;
    const Owner owner(this);
    // Set before the first suspension, so a second tap meets the guard above while the answer is
    // awaited.
    m_claiming = true;
    showState();
    DailyRewardClaim write{.repository = m_repository, .points = m_reward->points};
    QCoro::Task<WriteResult<DailyRewardClaimResult>> claiming =
        m_claim.run(owner, std::move(write));
    const WriteResult<DailyRewardClaimResult> result = co_await owner.call(std::move(claiming));
    if (result.end == WriteEnd::busy)
        co_return;
    // Cleared before the failure branch, where claimedToday is still false: the card is drawn
    // ready again and another tap can retry.
    m_claiming = false;
    if (!result.written()) {
        showState();
        // A refusal says the generic words; a lost answer says that it was lost.
        const QString code =
            result.end == WriteEnd::refused ? QStringLiteral("somethingWentWrong") : result.code();
        co_return showSnack(this, messageCode(code, this), SnackType::error);
    }
    // A written answer ends claiming for today whatever it says. If its claimed flag is false, the
    // card stays in place with no snack or celebration.
    m_reward->claimedToday = true;
    showState();
    if (!result.value->claimed)
        co_return;
    showSnack(this, l10n::dailyRewardClaimedSnack(this, result.value->points), SnackType::success);
    m_celebrating = true;
    showState();
    co_await owner.call(Clock::current().sleep(std::chrono::milliseconds(kCelebrationMs)));
    m_celebrating = false;
    // Makes offered() false, so the showState() that follows starts the fold. With motion on, the
    // section is gone about 1250 ms after the celebration starts: 900 of waiting and 350 of
    // folding.
    m_hidden = true;
    showState();
}

void DailyRewardSection::showState()
{
    const DailyRewardCard::Look look{.reward = m_reward.value_or(DailyRewardModel{}),
                                     .claiming = m_claiming,
                                     .celebrating = m_celebrating};
    // The card is made once, when there is first something to offer, and is kept from then on;
    // later calls only give it a new look.
    if (!m_card && m_reward && m_reward->points >= 1 && !m_hidden) {
        m_card = new DailyRewardCard(look, [this] { launch(claim()); }, this);
        placeCard();
        m_card->show();
    } else if (m_card) {
        m_card->setLook(look);
    }
    // Compared with the last outcome, so that a change of claiming or celebrating alone does not
    // start an animation.
    if (offered() != m_offeredShown) {
        m_offeredShown = offered();
        animateTo(m_offeredShown ? cardHeight(width() > 0 ? width() : 360) : 0);
    }
}

void DailyRewardSection::animateTo(int target)
{
    // Stopped midway, the animation does not emit finished(), so an interrupted run cannot change
    // visibility behind the new one.
    m_height.stop();
    const bool still = MediaSettings::of(this).disableAnimations || reducedMotion();
    // A hidden widget gets no room from a layout, so the section has to be shown before it can
    // grow.
    if (target > 0)
        show();
    if (still) {
        setVisible(target > 0);
        updateGeometry();
        return;
    }
    // A fold starts from the height on screen, so one that interrupts growth at 60 continues down
    // from 60.
    m_height.setStartValue(isVisible() ? height() : 0);
    m_height.setEndValue(target);
    m_height.setDuration(kResizeMs);
    // Set before start(), because heightForWidth() returns this value as soon as the animation
    // runs and it could still hold the end of an earlier run.
    m_shownHeight = m_height.startValue().toInt();
    m_height.start();
}

}  // namespace vorna
