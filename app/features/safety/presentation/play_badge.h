#pragma once

#include "core/widget/kit/kit_pressable.h"

class QVariantAnimation;

namespace vorna {

// The tap area over the safety video: a round play badge in the middle, fully shown while
// the video is paused and faded out while it plays.
class PlayBadge final : public KitPressable
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 200;

    explicit PlayBadge(std::function<void()> onTap, QWidget *parent = nullptr);

    void setPlaying(bool playing);
    bool playing() const { return m_playing; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    bool m_playing = false;
    qreal m_opacity = 1;
    QVariantAnimation *m_fade;
};

}  // namespace vorna
