#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

// What a laid-out page shows cut off or on top of each other: widgets outside their
// parent, siblings of one layout that overlap, widgets smaller than they need, labels
// whose text does not fit. One line per problem, naming the widget; empty when none.
QStringList layoutProblems(const QWidget *root);

}  // namespace vorna::render
