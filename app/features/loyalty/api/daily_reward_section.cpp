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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
    m_height.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_height, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownHeight = value.toInt();
        setFixedHeight(m_shownHeight);
    });
    launch(load());
}

QSize DailyRewardSection::sizeHint() const
{
    return {width() > 0 ? width() : 360, m_shownHeight};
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
    m_hidden = m_reward->claimedToday;
    showState();
}

QCoro::Task<void> DailyRewardSection::claim()
{
    if (!m_reward || m_reward->claimedToday || m_claiming)
        co_return;
    const Owner owner(this);
    m_claiming = true;
    showState();
    DailyRewardClaim write{.repository = m_repository, .points = m_reward->points};
    QCoro::Task<WriteResult<DailyRewardClaimResult>> claiming =
        m_claim.run(owner, std::move(write));
    const WriteResult<DailyRewardClaimResult> result = co_await owner.call(std::move(claiming));
    if (result.end == WriteEnd::busy)
        co_return;
    m_claiming = false;
    if (!result.written()) {
        showState();
        // A refusal says the generic words; a lost answer says that it was lost.
        const QString code =
            result.end == WriteEnd::refused ? QStringLiteral("somethingWentWrong") : result.code();
        co_return showSnack(this, messageCode(code, this), SnackType::error);
    }
    m_reward->claimedToday = true;
    showState();
    if (!result.value->claimed)
        co_return;
    showSnack(this, l10n::dailyRewardClaimedSnack(this, result.value->points), SnackType::success);
    m_celebrating = true;
    showState();
    co_await owner.call(Clock::current().sleep(std::chrono::milliseconds(kCelebrationMs)));
    m_celebrating = false;
    m_hidden = true;
    showState();
}

void DailyRewardSection::showState()
{
    const bool offered = m_reward && m_reward->points >= 1 && !m_hidden;
    const DailyRewardCard::Look look{.reward = m_reward.value_or(DailyRewardModel{}),
                                     .claiming = m_claiming,
                                     .celebrating = m_celebrating};
    if (offered && !m_card) {
        m_card = new DailyRewardCard(
            look, [this] { launch(claim()); }, this);
        m_card->show();
    } else if (m_card) {
        m_card->setLook(look);
    }
    animateHeight();
}

void DailyRewardSection::appearanceChanged()
{
    KitWidget::appearanceChanged();
    animateHeight();
}

void DailyRewardSection::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_card && m_card->width() != width())
        animateHeight();
}

int DailyRewardSection::wantedHeight() const
{
    const bool offered = m_reward && m_reward->points >= 1 && !m_hidden;
    if (!offered || !m_card)
        return 0;
    const int width = this->width() > 0 ? this->width() : 360;
    return m_card->hasHeightForWidth() ? m_card->heightForWidth(width)
                                       : m_card->sizeHint().height();
}

void DailyRewardSection::animateHeight()
{
    const int target = wantedHeight();
    // The card keeps its height while the section folds over it from the bottom.
    if (m_card)
        m_card->setGeometry(0, 0, width(), target > 0 ? target : m_card->height());
    if (target == m_shownHeight && m_height.state() != QAbstractAnimation::Running)
        return;
    m_height.stop();
    if (MediaSettings::of(this).disableAnimations || reducedMotion()) {
        m_shownHeight = target;
        setFixedHeight(target);
        return;
    }
    m_height.setStartValue(m_shownHeight);
    m_height.setEndValue(target);
    m_height.setDuration(kResizeMs);
    m_height.start();
}

}  // namespace vorna
