#include "order_sheet_surface.h"

#include "core/theme/kit_metrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kOrderSheetRadius = Radius::r10;

}  // namespace

OrderSheetSurface::OrderSheetSurface(QWidget *parent)
    : KitWidget(parent)
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(Spacing::s20, Spacing::s20, Spacing::s20, Spacing::s20);
    m_column->setSpacing(Spacing::s16);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void OrderSheetSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath path;
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + kOrderSheetRadius);
    path.quadTo(box.topLeft(), QPointF(box.left() + kOrderSheetRadius, box.top()));
    path.lineTo(box.right() - kOrderSheetRadius, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + kOrderSheetRadius));
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, theme().surface);
}

}  // namespace vorna
