#pragma once

class QResizeEvent;
class QWidget;

namespace vorna {

// Layouts size a widget of fixed vertical policy by the height of its sizeHint. For a widget
// whose height follows its width, that must be the height at the width the layout gave it:
// sizeHint asks heightForWidth at hintWidth, and resizeEvent calls refitHeight.

// The widget's width once a layout or a caller sized it, else naturalWidth.
int hintWidth(const QWidget &widget, int naturalWidth);
// Asks the layout again when the new width changes the height the widget needs.
void refitHeight(QWidget &widget, const QResizeEvent &event);

}  // namespace vorna
