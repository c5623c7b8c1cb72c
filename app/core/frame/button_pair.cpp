#include "button_pair.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

namespace vorna {

ButtonPair::ButtonPair(CusButton *first, CusButton *second, QWidget *parent)
    : ButtonPair(QList<CusButton *>{first, second}, Spacing::s12, parent)
{}

ButtonPair::ButtonPair(QList<CusButton *> buttons, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_buttons(std::move(buttons))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // The pair's minimum is its own, not the side-by-side layout's.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    // No taller than the buttons: a column's spare height goes around the pair, not into it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    for (CusButton *button : m_buttons)
        m_layout->addWidget(button, 1);
}

bool ButtonPair::isStacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

QSize ButtonPair::minimumSizeHint() const
{
    int width = 0;
    for (const CusButton *button : m_buttons)
        width = std::max(width, button->minimumSizeHint().width());
    return {width, m_layout->minimumSize().height()};
}

void ButtonPair::arrange()
{
    const qsizetype count = std::max<qsizetype>(1, m_buttons.size());
    const int share = int((width() - (count - 1) * m_layout->spacing()) / count);
    const bool fit = std::all_of(m_buttons.cbegin(), m_buttons.cend(), [share](const CusButton *b) {
        return b->sizeHint().width() <= share;
    });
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
