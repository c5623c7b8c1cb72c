#pragma once

#include "features/loyalty/api/daily_reward_model.h"

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_widget.h"

#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <memory>

class QBoxLayout;
class QSpacerItem;

namespace vorna {

class KitText;
class RewardClaimButton;

// The daily bonus as a card: the title and the subtitle, and the claim button that pops,
// rings and sends a floating "+points" up while the section celebrates.
class DailyRewardCard final : public KitWidget
{
    Q_OBJECT

public:
    struct Look
    {
        DailyRewardModel reward{};
        bool claiming = false;
        bool celebrating = false;
    };

    DailyRewardCard(Look look, std::function<void()> onClaim, QWidget *parent = nullptr);
    ~DailyRewardCard() override;

    // A new look; celebrating turned on starts the celebration unless motion is reduced.
    void setLook(Look look);
    const Look &look() const { return m_look; }
    RewardClaimButton *button() const { return m_button; }
    // The celebration's controllers, each from 0 to 1.
    const QVariantAnimation &pop() const { return m_pop; }
    const QVariantAnimation &burst() const { return m_burst; }
    const QVariantAnimation &ring() const { return m_ring; }
    bool stacked() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    void arrange();
    int gapWidth() const;
    void startCelebration();
    void placeOverlay();

    Look m_look;
    KitText *m_subtitle;
    RewardClaimButton *m_button;
    QWidget *m_texts;
    QBoxLayout *m_layout;
    QSpacerItem *m_gap = nullptr;
    QVariantAnimation m_pop;
    QVariantAnimation m_burst;
    QVariantAnimation m_ring;
    // The ring and the floating label, drawn over the window so that nothing clips them.
    QPointer<QWidget> m_overlay;
};

// The pill that claims: the points to claim, the flame while claiming, "Claimed" after.
class RewardClaimButton final : public KitPressable
{
    Q_OBJECT

public:
    RewardClaimButton(std::function<void()> onTap, QWidget *parent);

    void setLook(const DailyRewardCard::Look &look);
    void setScale(qreal scale);
    QString label() const;
    bool claimable() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    DailyRewardCard::Look m_look;
    QWidget *m_flame;
    qreal m_scale = 1;
};

}  // namespace vorna
