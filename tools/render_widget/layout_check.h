#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

// What a laid-out page shows wrong: widgets outside their parent, siblings of one layout
// that overlap, widgets smaller than they need, labels whose text does not fit or that are
// not plain text, a label's or kit text's shaped lines beyond its box, a line broken inside a
// word or a token (an order number, a phone number, an amount with its currency) or such a
// token cut with an ellipsis, a sheet's action that lies outside the window. One line per
// problem, naming the widget; empty when none.
QStringList layoutProblems(const QWidget *root);

}  // namespace vorna::render
