#pragma once

#include <QProxyStyle>

namespace vorna {

// The application style: the platform's own, with quiet scroll bars as on the Windows
// desktop: a thin rounded handle in a muted text colour of the palette (darker under the
// mouse and while dragged), no groove fill, no arrow buttons and no corner between two bars.
class KitStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int scrollBarExtent = 10;
    static constexpr int scrollBarSliderMin = 28;

    KitStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &position,
                                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// Makes KitStyle the application's style, once; the root widget and the render tool call
// it before they theme their widgets.
void installKitStyle();

}  // namespace vorna
