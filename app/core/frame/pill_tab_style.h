#pragma once

#include <QProxyStyle>

namespace vorna {

// How CappedTabBar's tabs look: each tab a pill as the filter chips draw them (outlined at
// rest, filled in the primary colour when selected), the kit's focus ring on the current
// tab while the keyboard holds the bar, and no base line under the bar.
class PillTabStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    PillTabStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

}  // namespace vorna
