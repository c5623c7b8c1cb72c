/*
 * Drains a layout from the front; takeAt passes ownership of each item, so it is deleted here.
 */
#include "retire_layout_items.h"

#include <QLayout>
#include <QWidget>

namespace vorna {

void retireLayoutItems(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
}

}  // namespace vorna
