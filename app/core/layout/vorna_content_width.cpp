/*
 * Positions its child by hand, without a layout: construction, resizing and setMaxWidth() all go
 * through placeChild(), which applies childGeometry().
 */
#include "vorna_content_width.h"

#include <algorithm>

namespace vorna {

VornaContentWidth::VornaContentWidth(QWidget *child, int maxWidth, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_maxWidth(maxWidth)
{
    // The child must not be null; from here this widget owns it.
    m_child->setParent(this);
    placeChild();
}

void VornaContentWidth::setMaxWidth(int maxWidth)
{
    if (maxWidth == m_maxWidth)
        return;
    m_maxWidth = maxWidth;
    updateGeometry();
    placeChild();
}

QRect VornaContentWidth::childGeometry(std::optional<int> availableWidth,
                                       std::optional<int> availableHeight, int maxWidth,
                                       QSize childSize)
{
    const int width = availableWidth ? std::min(*availableWidth, maxWidth) : childSize.width();
    const int height = availableHeight ? *availableHeight : childSize.height();
    // Integer division leaves an odd spare pixel on the right: 801 wide with a cap of 480 gives
    // 160 on the left and 161 on the right.
    const int left = availableWidth ? (*availableWidth - width) / 2 : 0;
    return {left, 0, width, height};
}

QSize VornaContentWidth::sizeHint() const
{
    // The child's hint passes through uncapped, so it may exceed the maximum width.
    return m_child->sizeHint();
}

QSize VornaContentWidth::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

void VornaContentWidth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void VornaContentWidth::placeChild()
{
    m_child->setGeometry(childGeometry(width(), height(), m_maxWidth, m_child->sizeHint()));
}

}  // namespace vorna
