/*
 * Answers from the size of the top-level window, not of context itself, so widgets in one window
 * agree.
 */
#include "vorna_layout.h"

#include <QWidget>

#include <algorithm>

namespace vorna {

bool VornaLayout::isWide(const QWidget *context)
{
    return isWideWidth(context->window()->width());
}

bool VornaLayout::isPhoneSized(const QWidget *context)
{
    const QWidget *window = context->window();
    return std::min(window->width(), window->height()) <= phoneShortestSide;
}

}  // namespace vorna
