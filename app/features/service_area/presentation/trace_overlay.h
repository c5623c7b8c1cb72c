#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>

namespace vorna {

// Lies over the map while an outline is traced and takes the pointer itself, so the map
// neither pans nor zooms: a press starts the trace, moves extend it, a release hands it on,
// and hiding the overlay drops it. Paints the trace as one open line.
class TraceOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit TraceOverlay(std::function<void(QList<QPointF>)> onFinished, QWidget *parent = nullptr);

    const QList<QPointF> &trace() const { return m_trace; }
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::function<void(QList<QPointF>)> m_onFinished;
    QList<QPointF> m_trace;
    bool m_tracing = false;
};

}  // namespace vorna
