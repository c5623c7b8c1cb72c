/*
 * Replaces the scroll bar parts of Qt's Fusion style and passes the other controls through to it.
 * The geometry lives in subControlRect(): painting asks it for the handle and hit testing asks it
 * for the three live parts, so what is drawn and what reacts to the mouse stay in step. The style
 * keeps no state of its own; range, position and mouse state arrive with the style option on each
 * call. installKitStyle() puts the style in force for the application.
 */
#include "kit_style.h"

#include "vorna_colors.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace vorna {

namespace {

// The handle's share of the muted text colour: at rest, under the mouse, dragged.
constexpr qreal kHandleOpacity = 0.45;
constexpr qreal kHandleHoverOpacity = 0.65;
constexpr qreal kHandlePressedOpacity = 0.8;
constexpr int kHandleInset = 2;

}  // namespace

// The proxy takes ownership of the Fusion style created here and falls back on it wherever an
// override does not answer itself.
KitStyle::KitStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                          const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return scrollBarSliderMin;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize KitStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                 const QWidget *widget) const
{
    // Without arrow buttons a bar needs room for its handle only.
    if (type == CT_ScrollBar) {
        // The cast gives null for a missing option or one of another type; the bar is then
        // measured as vertical.
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (bar && bar->orientation == Qt::Horizontal)
            return {scrollBarSliderMin, scrollBarExtent};
        return {scrollBarExtent, scrollBarSliderMin};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    // A click beside the handle moves it there, as Windows 11 scroll bars do.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return true;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                               SubControl subControl, const QWidget *widget) const
{
    // Works along one axis, then turns the result into a rectangle. For a 200 px bar with values 0
    // to 300 and a page step of 100, the handle is 200 * 100 / (300 + 100) = 50 px; at position
    // 150 it starts at 75, halfway through the 150 px it can travel.
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect groove = bar->rect;
    const int length = horizontal ? groove.width() : groove.height();
    const int range = bar->maximum - bar->minimum;
    // With nothing to scroll the handle fills the bar, which leaves both page areas empty.
    int handle = length;
    if (range > 0) {
        // A page step of 0 counts as 1, and the 64-bit type keeps length * page from overflowing.
        const qint64 page = qMax(1, bar->pageStep);
        handle = int(qint64(length) * page / (range + page));
    }
    // A long range would shrink the handle too far, so 18 px becomes 28. On a bar shorter than the
    // minimum, the inner qMin lowers that bound to the bar's length.
    handle = qBound(qMin(scrollBarSliderMin, length), handle, length);
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              length - handle, bar->upsideDown);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(groove.x() + from, groove.y(), size, groove.height())
                          : QRect(groove.x(), groove.y() + from, groove.width(), size);
    };
    QRect rect;
    switch (subControl) {
    case SC_ScrollBarGroove:
        rect = groove;
        break;
    case SC_ScrollBarSlider:
        rect = along(start, handle);
        break;
    case SC_ScrollBarSubPage:
        rect = along(0, start);
        break;
    case SC_ScrollBarAddPage:
        // Takes what the other two parts leave, so the three cover the groove without gap or
        // overlap.
        rect = along(start + handle, length - start - handle);
        break;
    default:
        // No arrow buttons and no first/last buttons.
        rect = QRect();
        break;
    }
    // The rectangles above are laid out left to right; this mirrors them for right-to-left
    // layouts.
    return visualRect(bar->direction, bar->rect, rect);
}

QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl control,
                                                   const QStyleOptionComplex *option,
                                                   const QPoint &position,
                                                   const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, position, widget);
    // The parts do not overlap, so at most one contains the position; a point outside the bar hits
    // none.
    for (const SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, part, widget).contains(position))
            return part;
    }
    return SC_None;
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                             QPainter *painter, const QWidget *widget) const
{
    // Where both bars show, what lies behind them shows in their corner too.
    if (element == PE_PanelScrollAreaCorner)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                  QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (bar->maximum <= bar->minimum)
        return;
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    const bool pressed =
        (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
    const bool hovered =
        (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver);
    // Pressed is tested first because a dragged handle usually has the mouse over it too.
    const qreal opacity = pressed   ? kHandlePressedOpacity
                          : hovered ? kHandleHoverOpacity
                                    : kHandleOpacity;
    const QRectF handle =
        QRectF(slider).adjusted(kHandleInset, kHandleInset, -kHandleInset, -kHandleInset);
    if (handle.isEmpty())
        return;
    // Half the shorter side gives fully round ends: a 10 px bar leaves a 6 px handle after the
    // insets, so the radius is 3.
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The opacity replaces any alpha the palette colour already has.
    painter->setBrush(withOpacity(bar->palette.color(QPalette::PlaceholderText), opacity));
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

void installKitStyle()
{
    // Leaves an installed KitStyle in place; otherwise QApplication takes ownership of the new
    // one.
    if (!qobject_cast<KitStyle *>(QApplication::style()))
        QApplication::setStyle(new KitStyle);
}

}  // namespace vorna
