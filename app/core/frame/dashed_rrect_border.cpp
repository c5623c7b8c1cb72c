#include "dashed_rrect_border.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// Points per logical pixel when a curved piece is traced.
constexpr qreal kTraceStep = 0.5;

}  // namespace

DashedRRectBorder::DashedRRectBorder(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_args.child)
        layout->addWidget(m_args.child);
}

void DashedRRectBorder::setColor(const QColor &color)
{
    if (color == m_args.color)
        return;
    m_args.color = color;
    update();
}

std::vector<std::pair<qreal, qreal>> DashedRRectBorder::dashPieces(qreal length, qreal dash,
                                                                   qreal gap)
{
    std::vector<std::pair<qreal, qreal>> pieces;
    // A step that does not advance would never reach the end.
    if (!(length > 0) || !std::isfinite(length) || !(dash + gap > 0))
        return pieces;
    for (qreal d = 0; d < length; d += dash + gap)
        pieces.emplace_back(d, std::min(d + dash, length));
    return pieces;
}

QPainterPath DashedRRectBorder::framePath(const QSizeF &size, qreal radius)
{
    const QRectF frame(0.5, 0.5, std::max<qreal>(0, size.width() - 1),
                       std::max<qreal>(0, size.height() - 1));
    const qreal corner = std::min({radius, frame.width() / 2, frame.height() / 2});
    QPainterPath path;
    path.addRoundedRect(frame, corner, corner);
    return path;
}

void DashedRRectBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_args.color, m_args.strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QPainterPath path = framePath(QSizeF(size()), m_args.radius);
    // A rounded rectangle is one closed contour.
    const qreal length = path.length();
    for (const auto &[from, to] : dashPieces(length, m_args.dash, m_args.gap)) {
        QPolygonF piece;
        for (qreal d = from; d < to; d += kTraceStep)
            piece << path.pointAtPercent(path.percentAtLength(d));
        piece << path.pointAtPercent(path.percentAtLength(to));
        painter.drawPolyline(piece);
    }
}

}  // namespace vorna
