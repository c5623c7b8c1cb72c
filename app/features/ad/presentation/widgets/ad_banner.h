#pragma once

#include "features/ad/data/models/ad_banner_item.h"

#include "core/widget/kit/kit_pressable.h"

#include <functional>

namespace vorna {

class ImageBuilder;

// One page of the advertisement carousel: its picture with rounded corners, a button for the
// keyboard and assistive technology. A mouse tap is the carousel's to tell from a swipe, so
// the banner leaves mouse releases to it; Left and Right step through the carousel.
class AdBanner final : public KitPressable
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 5;
    static constexpr int kFocusInset = 3;

    struct Args
    {
        AdBannerItem item{};
        QString label{};
        std::function<void()> onTap{};
        std::function<void(int step)> onStep{};
    };

    explicit AdBanner(Args args, QWidget *parent = nullptr);

    const AdBannerItem &item() const { return m_args.item; }
    ImageBuilder *picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placePicture();

    Args m_args;
    ImageBuilder *m_picture;
};

}  // namespace vorna
