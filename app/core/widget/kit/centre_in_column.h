#pragma once

class QWidget;

namespace vorna {

// A widget capped below the width of the column it stretches in stands centred in that
// column, where a vertical box layout would leave it at the left. Call it when the widget
// moves or resizes; a widget given a horizontal alignment in its layout keeps that.
void centreInColumn(QWidget &widget);

}  // namespace vorna
