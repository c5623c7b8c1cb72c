#include "counter_sidebar_fold.h"

#include "height_fold.h"

#include <QVBoxLayout>

namespace vorna {

CounterSidebarFold::CounterSidebarFold(bool open, QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
    , m_fold(new HeightFold(this, open, kFoldMs))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
}

void CounterSidebarFold::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

void CounterSidebarFold::setOpen(bool open)
{
    m_fold->setOpen(open);
}

}  // namespace vorna
