#pragma once

#include <QtCore/QString>

class QWidget;

namespace vorna {

// The text for the user of a server error code, in the language of context. The code
// must match a known one exactly (whole text, case-sensitive); any other code, the empty
// one included, gives the text of somethingWentWrong.
QString messageCode(QStringView code, const QWidget *context);

}  // namespace vorna
