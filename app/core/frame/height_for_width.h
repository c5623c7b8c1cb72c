#pragma once

#include <QSizePolicy>
#include <QWidget>

namespace vorna {

// Lets a layout give widget the height its width needs. A kit text or button whose size
// hint follows its width is otherwise held to a hint the layout kept from an earlier width
// (a row beside other widgets, a wrapped label at a large text scale). Returns widget.
template <typename Widget> Widget *takesHeightForWidth(Widget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    widget->setSizePolicy(policy);
    return widget;
}

}  // namespace vorna
