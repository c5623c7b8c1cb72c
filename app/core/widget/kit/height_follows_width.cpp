/*
 * Ties a widget's height hint to the width it really has, and asks for a new layout when a resize
 * changes that height.
 */
#include "height_follows_width.h"

#include <QResizeEvent>
#include <QWidget>

namespace vorna {

int hintWidth(const QWidget &widget, int naturalWidth)
{
    return widget.testAttribute(Qt::WA_Resized) ? widget.width() : naturalWidth;
}

void refitHeight(QWidget &widget, const QResizeEvent &event)
{
    // Equal heights ask for nothing, so a resize that leaves the height alone sets off no further
    // layout pass.
    if (event.oldSize().width() != event.size().width() &&
        widget.heightForWidth(event.size().width()) !=
            widget.heightForWidth(event.oldSize().width()))
        widget.updateGeometry();
}

}  // namespace vorna
