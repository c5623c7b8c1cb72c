#pragma once

#include <QString>

#include <optional>

namespace vorna {

// A degree field's text as a number: trimmed, Devanagari digits read as ASCII ones, then a
// plain decimal number with an optional sign and exponent. Anything else (a comma,
// degrees and minutes, a hemisphere letter, "nan", "inf", the empty text) gives none.
std::optional<double> parseNocDegrees(const QString &text);

// The text a degree field shows: six decimals at most, without trailing zeros
// (27.7, 85, 27.987654).
QString nocDegreesText(double value);

}  // namespace vorna
