#pragma once

#include <QString>

namespace vorna {

// The letters an avatar without a picture shows: the first letter of the first and, with
// two or more words, of the last word of the name, upper-cased; without a name the phone
// number's first character, or "?" without either.
QString profileInitials(const QString &name, const QString &phone);

}  // namespace vorna
