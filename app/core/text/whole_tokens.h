#pragma once

#include <QString>

namespace vorna {

// text with a no-break space wherever a line break would split a token that reads as one: a
// currency and its amount ("Rs 1,250", "रु १,२५०") and a country code and its phone number
// ("+977 9800000008"). Of the same length as text, so positions in one are positions in the
// other.
QString withTokensKeptWhole(const QString &text);

}  // namespace vorna
