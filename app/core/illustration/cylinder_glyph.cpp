/*
 * Draws a cylinder from rounded rectangles whose sides are fractions of a 10 by 18.4 box, and
 * builds the dashes of an empty one as a path of its own. For that, dashPath flattens each contour
 * to a polyline and steps along its length through the pattern, while polylinePiece copies out the
 * stretches that are on.
 */
#include "cylinder_glyph.h"

#include "core/theme/vorna_colors.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorna {

namespace {

constexpr double kGlyphWidth = 10;
constexpr double kGlyphHeight = 18.4;
constexpr double kGlyphDashOn = 2.4;
constexpr double kGlyphDashOff = 2;

// The piece of polyline between the distances from and to along it.
QPainterPath polylinePiece(const QPolygonF &polyline, double from, double to)
{
    QPainterPath piece;
    double walked = 0;
    bool started = false;
    for (int i = 1; i < polyline.size(); ++i) {
        const QLineF segment(polyline[i - 1], polyline[i]);
        const double length = segment.length();
        const double segmentEnd = walked + length;
        // Segments that end before from are passed over, and empty ones too, as their length is a
        // divisor below. With corners at 0, 10 and 20, the piece from 8 to 13 starts at 0.8 of the
        // first segment, runs to its end and stops at 0.3 of the second.
        if (segmentEnd >= from && length > 0) {
            if (!started) {
                piece.moveTo(segment.pointAt((from - walked) / length));
                started = true;
            }
            if (segmentEnd >= to) {
                piece.lineTo(segment.pointAt((to - walked) / length));
                return piece;
            }
            piece.lineTo(segment.p2());
        }
        walked = segmentEnd;
    }
    // Reached when the polyline ends before to, for instance by rounding; the piece then ends at
    // the last point.
    return piece;
}

double polylineLength(const QPolygonF &polyline)
{
    double length = 0;
    for (int i = 1; i < polyline.size(); ++i)
        length += QLineF(polyline[i - 1], polyline[i]).length();
    return length;
}

}  // namespace

QPainterPath dashPath(const QPainterPath &path, std::span<const double> pattern)
{
    // Entries that are 0 would keep the walk below from advancing. Dropping one also shifts the
    // roles of those after it: {2, 0, 3} acts as {2, 3}.
    std::vector<double> lengths;
    for (const double entry : pattern) {
        if (std::isfinite(entry) && entry > 0)
            lengths.push_back(entry);
    }
    if (lengths.empty())
        return path;
    QPainterPath dashes;
    for (const QPolygonF &contour : path.toSubpathPolygons()) {
        const double total = polylineLength(contour);
        double start = 0;
        // Each contour starts afresh with the first entry on. A length of 10 with the pattern 2.4,
        // 2 is on from 0 to 2.4, 4.4 to 6.8 and 8.8 to 10, the last cut short. The on flag flips
        // apart from the index, so an odd pattern swaps roles each round.
        bool on = true;
        std::size_t next = 0;
        while (start < total) {
            const double end = std::min(start + lengths[next], total);
            next = (next + 1) % lengths.size();
            if (on)
                dashes.addPath(polylinePiece(contour, start, end));
            on = !on;
            start = end;
        }
    }
    return dashes;
}

void drawCylinderGlyph(QPainter &painter, bool empty, const QColor &bodyColor,
                       const QColor &outlineColor, const QColor &emptyBodyColor, double scale)
{
    const double w = kGlyphWidth * scale;
    const double h = kGlyphHeight * scale;
    painter.save();
    // Moves from the bottom centre to the box's top left corner, where the coordinates below
    // start.
    painter.translate(-w / 2, -h);
    painter.setPen(Qt::NoPen);

    // The collar comes first and reaches to 0.17 of the height; the body starts at 0.15 and covers
    // its lower edge.
    painter.setBrush(outlineColor);
    painter.drawRoundedRect(QRectF(0.3 * w, 0, 0.4 * w, 0.17 * h), 0.14 * w, 0.14 * w);

    const QRectF body(0, 0.15 * h, w, 0.85 * h);
    painter.setBrush(empty ? emptyBodyColor : bodyColor);
    painter.drawRoundedRect(body, 0.22 * w, 0.22 * w);

    QPainterPath outline;
    outline.addRoundedRect(body, 0.22 * w, 0.22 * w);
    QPen pen(outlineColor, 1.1 * scale);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    if (empty) {
        // The dashes grow with the glyph, so their number stays about the same at every scale.
        const double dash[] = {kGlyphDashOn * scale, kGlyphDashOff * scale};
        painter.drawPath(dashPath(outline, dash));
    } else {
        painter.drawPath(outline);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(outlineColor, 0.4));
        painter.drawRoundedRect(QRectF(0.16 * w, 0.36 * h, 0.68 * w, 1.1 * scale), 0.5, 0.5);
    }
    painter.restore();
}

}  // namespace vorna
