/*
 * Builds the mark's outline once on a 120-unit grid and fills it at any size and colour.
 * unitPath() keeps it in a function-local static, whose initialisation C++ guards against
 * concurrent callers; prepareUnitPath() relies on that when it builds on a pool thread. The static
 * paint() needs no widget, and paintEvent() simply calls it.
 */
#include "vorna_mark.h"

#include "core/utils/background_pool.h"

#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kGrid = 120;

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath markPath()
{
    // The cap reaches down to y = 32 and the body starts at y = 30, so the union fuses them
    // without a seam.
    const QPainterPath cap = roundedRect(QRectF(30, 10, 60, 22), 11)
                                 .subtracted(circle({56.5, 21}, 4.5))
                                 .subtracted(circle({69, 21}, 3));

    QPainterPath slot;
    slot.addRect(QRectF(12, 98, 96, 6));
    const QPainterPath body =
        roundedRect(QRectF(12, 30, 96, 84), 26).subtracted(slot).subtracted(circle({60, 66}, 18));

    QPainterPath flame;
    flame.moveTo(60, 54);
    flame.cubicTo(65, 60, 68, 64, 68, 69);
    // Half circle of radius 8 about (60, 69) through the bottom.
    flame.arcTo(QRectF(52, 61, 16, 16), 0, -180);
    flame.cubicTo(52, 67, 53, 65, 54, 63);
    flame.cubicTo(55, 66, 57, 67, 58, 66);
    flame.cubicTo(57, 63, 58, 59, 60, 54);
    flame.closeSubpath();

    // The flame must join after the window is cut: it lies wholly inside that circle of radius 18,
    // and a later subtraction would erase it.
    return cap.united(body).united(flame);
}

}  // namespace

VornaMark::VornaMark(qreal size, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color)
{
    // A fractional size is rounded up for the widget only: 23.5 gives a 24-pixel square in which
    // paintEvent() still draws a 23.5 box.
    const int side = int(std::ceil(m_size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_NoSystemBackground);
}

void VornaMark::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

const QPainterPath &VornaMark::unitPath()
{
    static const QPainterPath path = markPath();
    return path;
}

void VornaMark::prepareUnitPath()
{
    backgroundPool().start([] { unitPath(); });
}

void VornaMark::paint(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / kGrid, box.height() / kGrid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(unitPath());
    painter.restore();
}

QSize VornaMark::sizeHint() const
{
    return size();
}

void VornaMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(0, 0, m_size, m_size), m_color);
}

}  // namespace vorna
