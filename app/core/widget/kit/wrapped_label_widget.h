#pragma once

#include "kit_widget.h"

#include "core/text/wrapped_lines.h"

namespace vorna {

// A widget that draws a label broken between words in a box (a pill, a chip): as wide as
// the label where there is room, narrower down to its widest word, as high as its lines need
// at the width it gets.
class WrappedLabelWidget : public KitWidget
{
public:
    explicit WrappedLabelWidget(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The label, its font and the room the box keeps around it, as drawn now.
    virtual WrappedLabelBox labelBox() const = 0;
    void resizeEvent(QResizeEvent *event) override;
};

}  // namespace vorna
