/*
 * Holds one widget in a scroll area that moves sideways and reports a height matching its content.
 * The height depends on the width, because a scroll bar is added below when the content does not
 * fit. Resizes and layout requests from the content therefore both tell the outer layout to ask
 * again.
 */
#include "sideways_scroll.h"

#include <QEvent>
#include <QScrollBar>

namespace vorna {

SidewaysScroll::SidewaysScroll(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    // What lies behind shows through: a scroll area fills what it holds otherwise.
    content->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int SidewaysScroll::heightForWidth(int width) const
{
    const QSize content = widget()->minimumSizeHint().expandedTo(widget()->sizeHint());
    // Content 500 wide and 40 high in a width of 300 asks for 40 plus the scroll bar's height; in
    // 500 it asks for 40.
    const bool scrolls = content.width() > width;
    return content.height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize SidewaysScroll::sizeHint() const
{
    const QSize content = widget()->sizeHint();
    return {content.width(), heightForWidth(content.width())};
}

QSize SidewaysScroll::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void SidewaysScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateGeometry();
}

bool SidewaysScroll::eventFilter(QObject *watched, QEvent *event)
{
    // Another text size or language gives what it holds another size.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace vorna
