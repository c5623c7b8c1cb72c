#include "signature_pad_controller.h"

#include "core/theme/vorna_colors.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal kSignatureStrokeWidth = 3.0;
constexpr qreal kSignatureDotRadius = 1.5;
// The PNG writer's quality q sets zlib's level (100 - q) * 9 / 91: 80 is level 1, the fastest
// that compresses (90 and up store the pixels uncompressed, ten times the bytes).
constexpr int kPngQuality = 80;
// The side of the square tiles a PNG is painted in, and how many pixels past a tile's edge
// the antialiased edge of a stroke may still reach into it.
constexpr int kTileSide = 128;
constexpr qreal kEdgePixels = 2.0;

QRectF strokeBounds(const std::vector<SignaturePadController::Stroke> &strokes)
{
    const QPointF first = strokes.front().front();
    qreal left = first.x(), right = first.x(), top = first.y(), bottom = first.y();
    for (const auto &stroke : strokes) {
        for (const QPointF &point : stroke) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether a quadratic segment may reach into area: the curve lies inside the box of its three
// points.
bool reaches(const QRectF &area, QPointF from, QPointF control, QPointF to)
{
    return std::max({from.x(), control.x(), to.x()}) >= area.left()
        && std::min({from.x(), control.x(), to.x()}) <= area.right()
        && std::max({from.y(), control.y(), to.y()}) >= area.top()
        && std::min({from.y(), control.y(), to.y()}) <= area.bottom();
}

// The stroke's path: from the first point, a quadratic segment per further point, through the
// previous point to the midpoint of the two, then a line to the last point. With an area, only
// the runs of segments that may reach into it, each a subpath: in one path the runs' overlaps
// are filled once, as in the whole stroke.
QPainterPath strokePath(const SignaturePadController::Stroke &stroke, const QRectF &area)
{
    QPainterPath path;
    bool running = false;
    QPointF from = stroke.front();
    for (size_t i = 1; i <= stroke.size(); ++i) {
        const bool last = i == stroke.size();
        const QPointF control = last ? stroke.back() : stroke[i - 1];
        const QPointF to = last ? stroke.back() : (stroke[i - 1] + stroke[i]) / 2.0;
        const bool drawn = area.isNull() || reaches(area, from, control, to);
        if (drawn) {
            if (!running)
                path.moveTo(from);
            if (last)
                path.lineTo(to);
            else
                path.quadTo(control, to);
        }
        running = drawn;
        from = to;
    }
    return path;
}

}  // namespace

void SignaturePadController::clear()
{
    m_strokes.clear();
    Q_EMIT changed();
}

void SignaturePadController::start(QPointF point)
{
    m_strokes.push_back(Stroke{point});
    Q_EMIT changed();
}

void SignaturePadController::add(QPointF point)
{
    if (m_strokes.empty())
        return;
    m_strokes.back().push_back(point);
    Q_EMIT changed();
}

void SignaturePadController::paintStrokes(QPainter &painter, const std::vector<Stroke> &strokes,
                                          const QRectF &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(VornaColors::signatureInk, kSignatureStrokeWidth, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    for (const Stroke &stroke : strokes) {
        if (stroke.size() == 1) {
            const QPointF radius(kSignatureDotRadius, kSignatureDotRadius);
            const QPointF dot = stroke.front();
            if (!area.isNull() && !reaches(area, dot - radius, dot, dot + radius))
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(VornaColors::signatureInk);
            painter.drawEllipse(dot, kSignatureDotRadius, kSignatureDotRadius);
            continue;
        }
        const QPainterPath path = strokePath(stroke, area);
        if (path.isEmpty())
            continue;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

QByteArray SignaturePadController::toPng() const
{
    if (m_strokes.empty())
        return {};
    const QRectF drawn = strokeBounds(m_strokes);
    QRectF bounds = drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QRectF box(QPointF(0, 0), m_box);
    // Only a drawing that leaves the box needs cutting to it.
    const bool clipped = !m_box.isEmpty() && !box.contains(drawn);
    if (!m_box.isEmpty())
        bounds = bounds.intersected(box);
    if (bounds.isEmpty())
        bounds = QRectF(bounds.topLeft(), QSizeF(0.5, 0.5));
    const qreal longest = std::max(bounds.width(), bounds.height());
    const qreal scale = std::min(kImageScale, kMaxImageSide / longest);
    const int width = std::clamp(int(std::ceil(bounds.width() * scale)), 1, kMaxImageSide);
    const int height = std::clamp(int(std::ceil(bounds.height() * scale)), 1, kMaxImageSide);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Tile by tile: the rasteriser's work for one path grows faster than the path's length
        // (it walks the whole path again for each band of rows it has room for), so a long
        // signature costs several times more in one pass. Each tile gets the parts of the
        // strokes that may reach it, the pen's half width and the antialiased edge included,
        // and comes out with the pixels of the one pass.
        QPainter painter(&image);
        const qreal slack = kSignatureStrokeWidth / 2 + kEdgePixels / scale;
        for (int top = 0; top < height; top += kTileSide) {
            for (int left = 0; left < width; left += kTileSide) {
                const QRect tile(left, top, kTileSide, kTileSide);
                painter.resetTransform();
                painter.setClipRect(tile);
                painter.scale(scale, scale);
                painter.translate(-bounds.left(), -bounds.top());
                if (clipped)
                    painter.setClipRect(box, Qt::IntersectClip);
                const QRectF area = painter.transform().inverted().mapRect(QRectF(tile));
                paintStrokes(painter, m_strokes, area.adjusted(-slack, -slack, slack, slack));
            }
        }
    }
    // One ink colour on a clear ground: only the coverage varies, so an 8-bit palette of the ink
    // at every opacity holds the picture exactly at a quarter of the bytes to compress.
    QImage indexed(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette(256);
    const QColor ink(VornaColors::signatureInk);
    for (int alpha = 0; alpha < 256; ++alpha)
        palette[alpha] = qRgba(ink.red(), ink.green(), ink.blue(), alpha);
    indexed.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *to = indexed.scanLine(y);
        for (int x = 0; x < width; ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // Light compression: a signature is mostly empty, and saving must not keep the user waiting.
    writer.setQuality(kPngQuality);
    writer.write(indexed);
    return png;
}

}  // namespace vorna
