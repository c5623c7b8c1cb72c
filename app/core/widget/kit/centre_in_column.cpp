/*
 * Finds the vertical box layout that holds a widget and moves the widget to the middle of it,
 * leaving alone widgets that are windows, are below their maximum width or have a horizontal
 * alignment.
 */
#include "centre_in_column.h"

#include <QBoxLayout>
#include <QWidget>

namespace vorna {

namespace {

QBoxLayout *columnHolding(QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return nullptr;
    // The layout that holds the widget directly decides: if it is not vertical, the search ends
    // without a column.
    if (layout->indexOf(widget) >= 0) {
        auto *box = qobject_cast<QBoxLayout *>(layout);
        const bool vertical = box && (box->direction() == QBoxLayout::TopToBottom ||
                                      box->direction() == QBoxLayout::BottomToTop);
        return vertical ? box : nullptr;
    }
    for (int index = 0; index < layout->count(); ++index) {
        if (QBoxLayout *column = columnHolding(layout->itemAt(index)->layout(), widget))
            return column;
    }
    return nullptr;
}

}  // namespace

void centreInColumn(QWidget &widget)
{
    if (widget.isWindow() || widget.width() < widget.maximumWidth())
        return;
    QWidget *parent = widget.parentWidget();
    QBoxLayout *column = parent ? columnHolding(parent->layout(), &widget) : nullptr;
    if (!column)
        return;
    const QLayoutItem *item = column->itemAt(column->indexOf(&widget));
    if (item->alignment() & Qt::AlignHorizontal_Mask)
        return;
    const QRect cell = column->contentsRect();
    // A 600 wide widget in an 800 wide cell starting at 16 goes to 16 + 100 = 116.
    const int x = cell.x() + (cell.width() - widget.width()) / 2;
    if (x != widget.x())
        widget.move(x, widget.y());
}

}  // namespace vorna
