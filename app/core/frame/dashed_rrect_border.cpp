/*
 * Draws a dashed rounded frame around an optional child. The outline is built as a path, flattened
 * into points with running lengths, and cut into dashes by distance, each drawn as its own
 * polyline so that dashes bend round the corners. The painting itself is static and takes its
 * painter, box and style as arguments, so it does not depend on a widget.
 */
#include "dashed_rrect_border.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// One closed contour flattened once, with the running length at each of its points, so that
// every dash is cut out of it in one pass.
struct TracedContour
{
    QPolygonF points;
    std::vector<qreal> lengthAt;

    explicit TracedContour(const QPainterPath &path)
    {
        const QList<QPolygonF> contours = path.toSubpathPolygons();
        if (contours.isEmpty())
            return;
        points = contours.first();
        lengthAt.reserve(points.size());
        qreal length = 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0)
                length += QLineF(points[i - 1], points[i]).length();
            // One entry per point, starting at 0 and never decreasing, which the binary searches
            // below rely on.
            lengthAt.push_back(length);
        }
    }

    qreal length() const { return lengthAt.empty() ? 0 : lengthAt.back(); }

    // The point at distance d along the contour, d within [0, length()].
    QPointF pointAt(qreal d) const
    {
        // Finds the first point at or beyond d, then interpolates from the one before. With
        // lengths 0, 10, 30 and d = 15 that is the third point, t = 5 / 20 = 0.25. The contour
        // must have points.
        const auto next = std::lower_bound(lengthAt.begin(), lengthAt.end(), d);
        if (next == lengthAt.begin())
            return points.first();
        if (next == lengthAt.end())
            return points.last();
        const auto i = qsizetype(next - lengthAt.begin());
        const qreal span = lengthAt[i] - lengthAt[i - 1];
        // Two coinciding points have a span of 0, which must not be divided by.
        const qreal t = span > 0 ? (d - lengthAt[i - 1]) / span : 0;
        return points[i - 1] + (points[i] - points[i - 1]) * t;
    }

    // The stretch of the contour between two distances.
    QPolygonF piece(qreal from, qreal to) const
    {
        QPolygonF piece{pointAt(from)};
        // Starts after from and stops before to, so the end points are not added twice; the points
        // between keep the curve of a corner.
        auto i = std::upper_bound(lengthAt.begin(), lengthAt.end(), from);
        for (; i != lengthAt.end() && *i < to; ++i)
            piece << points[qsizetype(i - lengthAt.begin())];
        piece << pointAt(to);
        return piece;
    }
};

}  // namespace

DashedRRectBorder::DashedRRectBorder(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // The child fills the whole widget and is painted after it, so an opaque child hides the frame
    // beneath.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_args.child)
        layout->addWidget(m_args.child);
}

void DashedRRectBorder::setColor(ColorRole color)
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
    // Length 10 with dash 4 and gap 3 gives 0 to 4 and 7 to 10: the last dash is cut at the end of
    // the contour, not carried past it.
    for (qreal d = 0; d < length; d += dash + gap)
        pieces.emplace_back(d, std::min(d + dash, length));
    return pieces;
}

QPainterPath DashedRRectBorder::framePath(const QSizeF &size, qreal radius)
{
    // The path runs half a pixel inside the box, so a stroke 1 wide stays within it. A box smaller
    // than 1 gives a side of 0, not a negative one.
    const QRectF frame(0.5, 0.5, std::max<qreal>(0, size.width() - 1),
                       std::max<qreal>(0, size.height() - 1));
    // At most half the shorter side: radius 16 in a 100 by 20 box becomes 19 / 2 = 9.5.
    const qreal corner = std::min({radius, frame.width() / 2, frame.height() / 2});
    QPainterPath path;
    path.addRoundedRect(frame, corner, corner);
    return path;
}

void DashedRRectBorder::paintFrame(QPainter &painter, const QRectF &box, const QColor &color,
                                   const Args &style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Flat caps end a dash exactly at its length; square or round ones would reach into the gaps
    // by half the stroke width.
    painter.setPen(QPen(color, style.strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // framePath knows only a size and starts at the origin, so the painter is moved to the box;
    // restore undoes this for the caller.
    painter.translate(box.topLeft());
    // A rounded rectangle is one closed contour.
    const TracedContour contour(framePath(box.size(), style.radius));
    if (contour.points.size() >= 2) {
        for (const auto &[from, to] : dashPieces(contour.length(), style.dash, style.gap))
            painter.drawPolyline(contour.piece(from, to));
    }
    painter.restore();
}

void DashedRRectBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour role is resolved at each paint, so a repaint picks up the theme then in force.
    paintFrame(painter, QRectF(rect()), resolveColor(m_args.color, VornaTheme::of(this)), m_args);
}

}  // namespace vorna
