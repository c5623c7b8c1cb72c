#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QPainterPath;

namespace vorna {

// The brand mark: a gas cylinder with a flame in its window, one flat colour in a square
// box. Its holes and window are cut out, so whatever lies behind shows through.
class VornaMark final : public QWidget
{
    Q_OBJECT

public:
    VornaMark(qreal size, QColor color, QWidget *parent = nullptr);

    qreal markSize() const { return m_size; }
    QColor color() const { return m_color; }
    // Repaints only when the colour differs.
    void setColor(const QColor &color);

    // The three shapes in the 120 × 120 unit grid.
    static const QPainterPath &unitPath();
    // Builds unitPath() on a pool thread, for a first paint soon after: that paint finds it
    // built, or waits for the build to end.
    static void prepareUnitPath();
    static void paint(QPainter &painter, const QRectF &box, const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
    QColor m_color;
};

}  // namespace vorna
