/*
 * Answers the layout's size questions from labelBox(), asked afresh each time, so a changed label
 * or font needs no cache cleared here.
 */
#include "wrapped_label_widget.h"

#include "height_follows_width.h"

#include <QResizeEvent>

#include <algorithm>

namespace vorna {

WrappedLabelWidget::WrappedLabelWidget(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

int WrappedLabelWidget::heightForWidth(int width) const
{
    return labelBox().heightForWidth(width);
}

QSize WrappedLabelWidget::sizeHint() const
{
    const int natural = labelBox().naturalWidth();
    // Fixed vertically: the layout takes the height at the width it gave.
    return {natural, heightForWidth(hintWidth(*this, natural))};
}

QSize WrappedLabelWidget::minimumSizeHint() const
{
    const int least = labelBox().leastWidth();
    // Measures at the present width but not below the widest word: with least 40 and width 25, the
    // height is taken at 40.
    return {least, heightForWidth(std::max(least, width()))};
}

void WrappedLabelWidget::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    refitHeight(*this, *event);
}

}  // namespace vorna
