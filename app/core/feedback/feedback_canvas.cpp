/*
 * Shows a screenshot scaled to fit, records left-button drags as strokes over it and can render
 * both into one image. Mouse points pass through toImage() into the screenshot's logical
 * coordinates before they are stored, so picture and drawing stay together when the widget is
 * resized. paintStrokes() draws the same list on screen, under a scaled painter, and unscaled in
 * annotated().
 */
#include "feedback_canvas.h"

#include "core/theme/kit_metrics.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorna {

namespace {

// The pen in logical pixels of the application.

}  // namespace

FeedbackCanvas::FeedbackCanvas(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The strokes go too, as their coordinates belong to the old picture. A null image empties the
// canvas.
void FeedbackCanvas::setScreenshot(QImage screenshot)
{
    m_screenshot = std::move(screenshot);
    m_strokes.clear();
    update();
}

void FeedbackCanvas::clearStrokes()
{
    m_strokes.clear();
    update();
}

QRectF FeedbackCanvas::imageBox() const
{
    if (m_screenshot.isNull())
        return {};
    // A 1200x1800 image with pixel ratio 3 is 400x600 logically; in a 400x300 widget it is fitted
    // to 200x300 at (100, 0).
    const QSizeF logical = m_screenshot.deviceIndependentSize();
    const QSizeF fitted = logical.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

// Divides by the box's size, so a screenshot must be set and the box not empty. With the box
// above, (150, 150) becomes (100, 300).
QPointF FeedbackCanvas::toImage(const QPointF &point) const
{
    const QRectF box = imageBox();
    const QSizeF logical = m_screenshot.deviceIndependentSize();
    return {(point.x() - box.left()) * logical.width() / box.width(),
            (point.y() - box.top()) * logical.height() / box.height()};
}

void FeedbackCanvas::paintStrokes(QPainter &painter, const QList<QPolygonF> &strokes, qreal width)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(penColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &stroke : strokes) {
        // A polyline of one point draws nothing; a point with the round cap makes a click leave a
        // dot.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.front());
        else
            painter.drawPolyline(stroke);
    }
}

QImage FeedbackCanvas::annotated() const
{
    QImage image = m_screenshot.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The image keeps its pixel ratio: strokes in logical pixels land where they were drawn.
    paintStrokes(painter, m_strokes, st::feedbackOverlay.penWidth);
    return image;
}

void FeedbackCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = imageBox();
    if (box.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, m_screenshot);
    painter.translate(box.topLeft());
    // The width alone gives the scale because the aspect ratio is kept. The pen scales along, so
    // strokes look as thick relative to the picture as in annotated().
    const qreal scale = box.width() / m_screenshot.deviceIndependentSize().width();
    painter.scale(scale, scale);
    paintStrokes(painter, m_strokes, st::feedbackOverlay.penWidth);
}

void FeedbackCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !imageBox().contains(event->position()))
        return;
    m_strokes.append(QPolygonF{toImage(event->position())});
    update();
}

void FeedbackCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_strokes.isEmpty())
        return;
    m_strokes.last().append(toImage(event->position()));
    update();
}

}  // namespace vorna
