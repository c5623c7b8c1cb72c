/*
 * Replaces the shape, label and size of tab bar tabs with those of a pill and leaves other drawing
 * to the Fusion style. sizeFromContents() reserves the label's extent, the chip padding and a
 * margin; drawControl() takes the same margin and padding off again when it paints. The two must
 * therefore change together, and pixelMetric() zeroes the spacing that would otherwise come on
 * top.
 */
#include "pill_tab_style.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/kit/kit_ink.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionTab>

namespace vorna {

namespace {

// The gap around each pill inside its tab, and the ring's width and gap to the pill.
constexpr int kPillTabMargin = Spacing::s4;
constexpr qreal kPillTabFocusWidth = 2;

// The margin leaves room for the focus ring, and the extra half pixel centres the 1 px outline on
// whole pixels.
QRectF pillBox(const QRect &tab)
{
    return QRectF(tab).adjusted(kPillTabMargin + 0.5, kPillTabMargin + 0.5, -kPillTabMargin - 0.5,
                                -kPillTabMargin - 0.5);
}

}  // namespace

PillTabStyle::PillTabStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

void PillTabStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    // A whole-tab element also goes to the base style, which asks for its shape and label
    // separately and so comes back here for both.
    if (!tab || !widget || (element != CE_TabBarTabShape && element != CE_TabBarTabLabel)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const VornaTheme &theme = VornaTheme::of(widget);
    const CusFilterChip::Colors colors = CusFilterChip::colors(theme);
    const bool selected = tab->state & State_Selected;
    const QRectF box = pillBox(tab->rect);
    // The tab bar uses one painter for all its tabs, so the pen, brush, font and hints set here
    // must not leak into the next one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (element == CE_TabBarTabShape) {
        QPainterPath shape;
        // Half the height as the radius makes both ends full half circles, whatever the line
        // height.
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        if (selected) {
            painter->fillPath(shape, colors.selectedFill);
        } else {
            painter->setPen(QPen(colors.outline, 1));
            painter->drawPath(shape);
        }
        // QTabBar marks the current tab as focused only while the keyboard gave it focus.
        if (tab->state & State_HasFocus) {
            // This is 2 / 2 + 1.5 = 2.5, the distance from the pill's edge to the middle of the
            // ring's stroke. The ring so covers 1.5 to 3.5 px outside the pill, within the margin
            // around it.
            const qreal out = kPillTabFocusWidth / 2 + 1.5;
            const QRectF ring = box.adjusted(-out, -out, out, out);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(KitInk::focusRing(theme), kPillTabFocusWidth));
            painter->drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
        }
    } else {
        painter->setPen(selected ? colors.selectedLabel : colors.label);
        painter->setFont(widget->font());
        const int padding = st::filterChip.horizontalPadding;
        painter->drawText(box.adjusted(padding, 0, -padding, 0), Qt::AlignCenter, tab->text);
    }
    painter->restore();
}

void PillTabStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    // The pills stand on the page: no base line, and the tab's own focus ring instead of
    // the platform's dotted rectangle.
    if (element == PE_FrameTabBarBase || element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize PillTabStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                     const QSize &size, const QWidget *widget) const
{
    if (type != CT_TabBarTab)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // size holds the label's extent; the pill pads it as a chip does and grows with the line.
    const int width = size.width() + 2 * st::filterChip.horizontalPadding + 2 * kPillTabMargin;
    const int height =
        qMax(st::filterChip.height, size.height() + 2 * st::filterChip.verticalPadding) +
        2 * kPillTabMargin;
    return {width, height};
}

int PillTabStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const
{
    // QTabBar adds the two space metrics to the label's extent before it calls sizeFromContents(),
    // which pads it already. Zero shifts keep a selected tab's content in place, and zero overlaps
    // keep neighbouring tabs and their margins apart.
    switch (metric) {
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabOverlap:
    case PM_TabBarBaseOverlap:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

}  // namespace vorna
