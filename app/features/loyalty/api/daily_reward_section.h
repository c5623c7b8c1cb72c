#pragma once

#include "features/loyalty/api/daily_reward_model.h"
#include "features/loyalty/api/loyalty_repository.h"

#include "core/bloc/write_intent.h"
#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <QVariantAnimation>

#include <optional>

namespace vorna {

class DailyRewardCard;

// The daily bonus a home shows while today's is unclaimed: it reads it once when made, a tap
// claims it (one claim at a time), a short celebration plays and the card folds away. It
// takes no room while there is no bonus to offer.
class DailyRewardSection final : public KitWidget
{
    Q_OBJECT

public:
    explicit DailyRewardSection(QWidget *parent = nullptr);
    DailyRewardSection(LoyaltyRepository repository, QWidget *parent);

    static constexpr int kCelebrationMs = 900;
    static constexpr int kResizeMs = 350;

    const std::optional<DailyRewardModel> &reward() const { return m_reward; }
    bool claiming() const { return m_claiming; }
    bool celebrating() const { return m_celebrating; }
    bool folded() const { return m_hidden; }
    // Null while no card is shown.
    DailyRewardCard *card() const { return m_card; }
    // Growing into place or folding away.
    bool resizing() const { return m_height.state() == QAbstractAnimation::Running; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> claim();
    void showState();
    bool offered() const;
    int cardHeight(int width) const;
    void placeCard();
    // Grows into place or folds away over kResizeMs (at once under reduced motion).
    void animateTo(int target);

    LoyaltyRepository m_repository;
    std::optional<DailyRewardModel> m_reward;
    bool m_claiming = false;
    bool m_hidden = false;
    bool m_celebrating = false;
    // Whether the card was last shown offered: a change grows or folds the section.
    bool m_offeredShown = false;
    DailyRewardCard *m_card = nullptr;
    WriteIntent m_claim;
    QVariantAnimation m_height;
    int m_shownHeight = 0;
};

}  // namespace vorna
