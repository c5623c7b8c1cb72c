#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace vorna {

// The drawing on the signature pad: one stroke per press-and-drag, in the pad's own
// coordinates (logical pixels). A drag may leave the pad; what lies outside it is neither
// shown nor saved.
class SignaturePadController final : public QObject
{
    Q_OBJECT

public:
    using Stroke = std::vector<QPointF>;

    static constexpr qreal kImageScale = 2.0;
    static constexpr int kMaxImageSide = 4000;
    static constexpr qreal kMargin = 8.0;

    using QObject::QObject;

    bool isEmpty() const { return m_strokes.empty(); }
    const std::vector<Stroke> &strokes() const { return m_strokes; }
    // The pad's box, which clips what is drawn; empty: nothing is clipped.
    void setBox(const QSizeF &box) { m_box = box; }
    const QSizeF &box() const { return m_box; }

    void clear();
    // A new stroke at point.
    void start(QPointF point);
    // Extends the last stroke; nothing without one.
    void add(QPointF point);

    // The drawing as a PNG with a transparent ground: the part inside the box, cropped to
    // the strokes with a margin, at twice its size on screen, scaled down (never cut) so
    // that neither side exceeds kMaxImageSide. Empty when there is no stroke.
    QByteArray toPng() const;

    // Paints strokes with the signature's pen: a dot for a stroke of one point, else a
    // smoothed path through the midpoints. With an area (not null), only the parts that may
    // reach into it: inside it, the same pixels as the whole strokes.
    static void paintStrokes(QPainter &painter, const std::vector<Stroke> &strokes,
                             const QRectF &area = {});

signals:
    void changed();

private:
    std::vector<Stroke> m_strokes;
    QSizeF m_box;
};

}  // namespace vorna
