/*
 * Paints a pill-shaped chip whose look follows the flag and progress kept by KitToggle. The
 * constructor hands KitToggle a 120 ms animation on the standard curve; each animation step
 * requests a repaint, and paintEvent turns progress() into a cross-fade from outlined to filled.
 * colors() is the shared palette for labelColor() and painting. The label drives both the size
 * hint and the accessible name, so setLabel() updates the two together.
 */
#include "cus_filter_chip.h"

#include "core/text/text_line_height.h"
#include "core/theme/color_math.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

CusFilterChip::CusFilterChip(QString label, bool selected, OnChanged onSelected, QWidget *parent)
    : KitToggle(selected, std::move(onSelected), 120, standardEasing(), parent)
    , m_label(std::move(label))
{
    setAccessibleName(m_label);
}

void CusFilterChip::setLabel(QString label)
{
    m_label = std::move(label);
    setAccessibleName(m_label);
    updateGeometry();
    update();
}

// Follows value(), not progress(), so it gives the settled colour while paintEvent is still
// blending towards it.
QColor CusFilterChip::labelColor() const
{
    const Colors colors = CusFilterChip::colors(theme());
    return value() ? colors.selectedLabel : colors.label;
}

CusFilterChip::Colors CusFilterChip::colors(const VornaTheme &theme)
{
    return {.selectedFill = theme.primary,
            .selectedLabel = readableOn(theme.accent, theme.primary, theme.textContrast),
            .outline = KitInk::controlEdge(theme),
            .label = KitInk::onSurfaces(theme, theme.textSecondary, theme.textContrast)};
}

QSize CusFilterChip::sizeHint() const
{
    // The chip grows with its line, Devanagari vowel signs included.
    const QFont font = fontOf(smSemibold(QColor()));
    const QFontMetrics metrics(font);
    const int line = qCeil(textLineHeight(font, m_label));
    // paintEvent gives the text the width less both paddings, so the 2 extra pixels leave slack
    // and a chip at its hinted width does not elide its label.
    return {metrics.horizontalAdvance(m_label) + 2 * st::filterChip.horizontalPadding + 2,
            qMax(st::filterChip.height, line + 2 * st::filterChip.verticalPadding)};
}

void CusFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Colors colors = CusFilterChip::colors(theme());
    // Disabled: the grey fill and label of a disabled button, whether selected or not.
    if (!isEnabled()) {
        colors.selectedFill = KitInk::disabledFill(theme());
        colors.selectedLabel = KitInk::disabledLabel(theme());
    }
    // A disabled chip is painted as fully selected, which brings in the greys set above and skips
    // the outline.
    const qreal t = isEnabled() ? progress() : 1;
    // The half pixel centres the 1 px outline on whole pixels; with the focus ring showing, the
    // chip also shrinks by the gap.
    const qreal edge = 0.5 + (showsFocusRing() ? st::focusRing.gap : 0);
    const QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor fill = colors.selectedFill;
    // Fill and outline trade opacity: at t = 0.25 the fill is at 25 % and the outline at 75 %.
    fill.setAlphaF(float(t));
    painter.fillPath(shape, fill);
    if (t < 1) {
        QColor outline = colors.outline;
        outline.setAlphaF(float(1 - t));
        painter.setPen(QPen(outline, 1));
        painter.drawPath(shape);
    }
    painter.setFont(fontOf(smSemibold(QColor())));
    painter.setPen(lerpColor(colors.label, colors.selectedLabel, t));
    const QFontMetrics metrics(painter.font());
    painter.drawText(
        rect().adjusted(st::filterChip.horizontalPadding, 0, -st::filterChip.horizontalPadding, 0),
        Qt::AlignCenter,
        metrics.elidedText(m_label, Qt::ElideRight,
                           width() - 2 * st::filterChip.horizontalPadding));
    paintFocusRing(painter, QRectF(rect()), height() / 2.0);
}

}  // namespace vorna
