#pragma once

#include <QString>

class QWidget;

namespace vorna {

// The text of a stored address label: "home", "work" and "other" in the language of
// context; any other label as it is stored.
QString addressLabelDisplay(const QWidget *context, const QString &label);

}  // namespace vorna
