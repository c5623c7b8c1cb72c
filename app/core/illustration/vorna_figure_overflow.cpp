/*
 * Repaints the figure's drawing into the larger sibling, clipped to leave out the figure's own
 * box. follow() covers a new parent or stacking; followGeometry() alone serves a move or resize.
 */
#include "vorna_figure_overflow.h"

#include "vorna_figure.h"

#include <QPainter>

namespace vorna {

VornaFigureOverflow::VornaFigureOverflow(VornaFigure *figure)
    : QWidget(figure->parentWidget())
    , m_figure(figure)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void VornaFigureOverflow::follow(QMargins margins)
{
    m_margins = margins;
    if (parentWidget() != m_figure->parentWidget())
        setParent(m_figure->parentWidget());
    // Coming next to the figure first lets the second call swap just these two, so the figure
    // keeps its place among other siblings.
    stackUnder(m_figure);
    m_figure->stackUnder(this);
    followGeometry();
}

void VornaFigureOverflow::followGeometry()
{
    setGeometry(m_figure->geometry().marginsAdded(m_margins));
}

void VornaFigureOverflow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box(QPoint(m_margins.left(), m_margins.top()), m_figure->size());
    painter.setClipRegion(QRegion(rect()) - QRegion(box));
    painter.translate(box.topLeft());
    m_figure->paintFigure(painter);
}

}  // namespace vorna
