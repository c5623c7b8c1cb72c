#include "vorna_layout.h"

#include <QWidget>

namespace vorna {

bool VornaLayout::isWide(const QWidget *context)
{
    return isWideWidth(context->window()->width());
}

}  // namespace vorna
