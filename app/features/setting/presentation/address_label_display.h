#pragma once

#include <QString>

class QWidget;

namespace vorna {

// The text of a stored label: "home", "work" and "other" in the user's language, any other
// label as stored.
QString addressLabelDisplay(const QWidget *context, const QString &label);

}  // namespace vorna
