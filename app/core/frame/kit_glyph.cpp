#include "kit_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

void paintKitGlyph(QPainter &painter, const QRectF &box, KitGlyphKind kind, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24, box.height() / 24);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (kind) {
    case KitGlyphKind::checkCircle: {
        QPainterPath disc;
        disc.addEllipse(QPointF(12, 12), 10, 10);
        QPainterPath tick;
        tick.moveTo(7.2, 12.4);
        tick.lineTo(10.4, 15.6);
        tick.lineTo(16.8, 9.0);
        QPainterPathStroker stroker;
        stroker.setWidth(2.2);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(disc.subtracted(stroker.createStroke(tick)));
        break;
    }
    case KitGlyphKind::emptyCircle:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        break;
    case KitGlyphKind::chevronRight:
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({{9.5, 6.5}, {15, 12}, {9.5, 17.5}}));
        break;
    case KitGlyphKind::errorOutline:
        pen.setWidthF(1.8);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        pen.setWidthF(2.2);
        painter.setPen(pen);
        painter.drawLine(QPointF(12, 7.5), QPointF(12, 12.8));
        painter.drawPoint(QPointF(12, 16.4));
        break;
    case KitGlyphKind::brokenImage: {
        pen.setWidthF(1.8);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        // Hills and the sun of a picture, crossed out.
        painter.drawPolyline(QPolygonF({{6, 16.5}, {10, 12}, {13, 14.8}, {15, 13}, {18, 16.5}}));
        painter.drawEllipse(QPointF(15.5, 8.5), 1.4, 1.4);
        pen.setWidthF(2);
        painter.setPen(pen);
        painter.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
        break;
    }
    }
    painter.restore();
}

KitGlyph::KitGlyph(KitGlyphKind kind, int size, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitGlyph::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void KitGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintKitGlyph(painter, QRectF(rect()), m_kind, m_color);
}

}  // namespace vorna
