#include "button_pair.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"

#include <QBoxLayout>
#include <QEvent>

namespace vorna {

ButtonPair::ButtonPair(CusButton *first, CusButton *second, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_first(first)
    , m_second(second)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Spacing::s12);
    // The pair's minimum is its own, not the side-by-side layout's.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    // No taller than the buttons: a column's spare height goes around the pair, not into it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_layout->addWidget(m_first, 1);
    m_layout->addWidget(m_second, 1);
}

bool ButtonPair::isStacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

QSize ButtonPair::minimumSizeHint() const
{
    const int width =
        std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width());
    return {width, m_layout->minimumSize().height()};
}

void ButtonPair::arrange()
{
    const int half = (width() - m_layout->spacing()) / 2;
    const bool fit = m_first->sizeHint().width() <= half && m_second->sizeHint().width() <= half;
    const QBoxLayout::Direction direction = fit ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction == m_layout->direction())
        return;
    m_layout->setDirection(direction);
    // The pair's height changes with it: the layout holding the pair measures again.
    updateGeometry();
}

bool ButtonPair::event(QEvent *event)
{
    // A new label (another language) asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void ButtonPair::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

}  // namespace vorna
