#pragma once

#include "kit_widget.h"

namespace vorna {

// A one-pixel rule across the widget's width in a colour role of the theme in force (the
// theme's divider colour unless given), for the line between two parts of a card or a list.
class KitDivider final : public KitWidget
{
    Q_OBJECT

public:
    explicit KitDivider(ColorRole color = ColorRole::divider, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_color;
};

}  // namespace vorna
