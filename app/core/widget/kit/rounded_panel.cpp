/*
 * Paints a rounded box whose fill is asked of the theme on each repaint, and a soft card shadow
 * made of stacked translucent shapes.
 */
#include "rounded_panel.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

RoundedPanel::RoundedPanel(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Square bottom corners: the rounded box runs on below the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, m_args.squareBottom ? m_args.radius : 0);
    QPainterPath shape;
    shape.addRoundedRect(box, m_args.radius, m_args.radius);
    painter.fillPath(shape, m_args.fill(VornaTheme::of(this)));
}

void paintCardShadow(QPainter &painter, const QRectF &card, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shadow = VornaColors::cardShadow;
    // Widest and faintest first: spreads 3, 2 and 1 grow the card by 1.5, 1 and 0.5 at a third,
    // two thirds and all of the shadow's alpha. Each pass also fills the card's own area, so the
    // shadow must be painted before the card.
    for (int spread = 3; spread >= 1; --spread) {
        QColor ring = shadow;
        ring.setAlphaF(shadow.alphaF() * (4 - spread) / 3.0f);
        const qreal grow = spread / 2.0;
        QPainterPath path;
        path.addRoundedRect(card.translated(0, 1).adjusted(-grow, -grow, grow, grow), radius + grow,
                            radius + grow);
        painter.fillPath(path, ring);
    }
    painter.restore();
}

}  // namespace vorna
