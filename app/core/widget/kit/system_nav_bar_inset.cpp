/*
 * Puts the child in a vertical layout without margins or spacing so it fills the wrapper; a null
 * child adds nothing.
 */
#include "system_nav_bar_inset.h"

#include <QVBoxLayout>

namespace vorna {

SystemNavBarInset::SystemNavBarInset(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

}  // namespace vorna
