#pragma once

#include "core/theme/vorna_colors.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QWidget>

namespace vorna {

// The frozen screenshot, fitted into the widget, with the strokes the user draws on it.
// Strokes are kept in screenshot coordinates.
class FeedbackCanvas final : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackCanvas(QWidget *parent = nullptr);

    void setScreenshot(QImage screenshot);
    const QImage &screenshot() const { return m_screenshot; }
    const QList<QPolygonF> &strokes() const { return m_strokes; }
    void clearStrokes();
    // The screenshot with the strokes drawn on it.
    QImage annotated() const;

    static constexpr QColor penColor = VornaColors::danger;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRectF imageBox() const;
    QPointF toImage(const QPointF &point) const;
    static void paintStrokes(QPainter &painter, const QList<QPolygonF> &strokes, qreal width);

    QImage m_screenshot;
    QList<QPolygonF> m_strokes;
};

}  // namespace vorna
