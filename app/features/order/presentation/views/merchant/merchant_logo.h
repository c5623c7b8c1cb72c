#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QVariantAnimation>

#include <optional>

namespace vorna {

class ImageBuilder;

// The dealer's logo in a 60 px circle on the light primary tint (the storefront icon when
// there is none or it cannot be loaded), rising and settling gently in a 2200 ms cycle
// unless motion is reduced.
class MerchantLogo final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 60;
    static constexpr int kRise = 4;
    static constexpr int kCycleMs = 2200;

    explicit MerchantLogo(const std::optional<QString> &logoUrl, QWidget *parent = nullptr);

    // Logical pixels above its place at cycle position t in [0, 1].
    static qreal riseAt(qreal t);
    bool isFloating() const { return m_cycle.state() == QAbstractAnimation::Running; }
    qreal rise() const { return m_rise; }
    // Null when there is no logo to load.
    ImageBuilder *image() const { return m_image; }

    QSize sizeHint() const override { return {kSide, kSide + kRise}; }

protected:
    void appearanceChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncMotion();
    void place();

    ImageBuilder *m_image = nullptr;
    QWidget *m_fallback = nullptr;
    QVariantAnimation m_cycle;
    qreal m_rise = 0;
};

}  // namespace vorna
