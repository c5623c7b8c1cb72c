#include "capped_scroll.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace vorna {

QScrollArea *makeCappedScroll(QWidget *column, int maxWidth, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // A layout, not a fixed box, carries the column: its height follows its width.
    auto *capped = new QWidget;
    capped->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    column->setMaximumWidth(maxWidth);
    auto *row = new QHBoxLayout(capped);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    scroll->setWidget(capped);
    return scroll;
}

}  // namespace vorna
