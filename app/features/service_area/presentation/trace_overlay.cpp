/*
 * Collects the pointer's path while the left button is held and paints it as it grows. A left
 * press starts a new trace, moves extend it only while one is running, and the left release ends
 * it and hands the points to the callback. Hiding the widget midway discards them without a call.
 */
#include "trace_overlay.h"

#include "core/theme/vorna_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kTraceWidth = 3;
constexpr qreal kTraceOpacity = 0.9;

}  // namespace

TraceOverlay::TraceOverlay(std::function<void(QList<QPointF>)> onFinished, QWidget *parent)
    : QWidget(parent)
    , m_onFinished(std::move(onFinished))
{
    setCursor(Qt::CrossCursor);
}

void TraceOverlay::clear()
{
    m_tracing = false;
    m_trace.clear();
    update();
}

void TraceOverlay::paintEvent(QPaintEvent *)
{
    if (m_trace.size() < 2)
        return;
    QColor color = VornaTheme::of(this).primary;
    color.setAlphaF(float(kTraceOpacity));
    QPen pen(color, kTraceWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawPolyline(m_trace.constData(), int(m_trace.size()));
}

void TraceOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepted whatever the button, so that Qt does not pass the press on to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_tracing = true;
    m_trace = {event->position()};
    update();
}

void TraceOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_tracing)
        return;
    m_trace.append(event->position());
    update();
}

void TraceOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_tracing)
        return;
    m_tracing = false;
    // Emptied before the callback runs, so a callback that hides or clears the overlay finds
    // nothing left to drop.
    QList<QPointF> finished = std::exchange(m_trace, {});
    update();
    if (m_onFinished)
        m_onFinished(std::move(finished));
}

bool TraceOverlay::event(QEvent *event)
{
    // The overlay gone mid-trace (the mode changed): the trace is dropped.
    if (event->type() == QEvent::Hide)
        clear();
    return QWidget::event(event);
}

}  // namespace vorna
