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
constexpr int kPngQuality = 90;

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

void SignaturePadController::paintStrokes(QPainter &painter, const std::vector<Stroke> &strokes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(VornaColors::signatureInk, kSignatureStrokeWidth, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    for (const Stroke &stroke : strokes) {
        if (stroke.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(VornaColors::signatureInk);
            painter.drawEllipse(stroke.front(), kSignatureDotRadius, kSignatureDotRadius);
            continue;
        }
        QPainterPath path(stroke.front());
        for (size_t i = 1; i < stroke.size(); ++i)
            path.quadTo(stroke[i - 1], (stroke[i - 1] + stroke[i]) / 2.0);
        path.lineTo(stroke.back());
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
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(-bounds.left(), -bounds.top());
        if (clipped)
            painter.setClipRect(box);
        paintStrokes(painter, m_strokes);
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
