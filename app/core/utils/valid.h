#pragma once

#include <QtCore/QString>

#include <optional>

namespace vorna {

// The ten-digit Nepal mobile number in text (97, 98 or 99 first; a 977 country code and
// leading zeros dropped), or none.
std::optional<QString> tryNormalizeNepalMobile(const QString &text);

bool isNepalMobileNumber(const QString &text);
// Pattern checks: a match anywhere counts, so most accept a text that only begins validly.
bool isValidEmail(const QString &text);
bool isValidUrl(const QString &text);
bool isValidName(const QString &text);
// The whole text is one decimal number in ASCII digits: an optional sign, digits with an
// optional fraction (or a fraction alone) and an optional exponent.
bool isDecimalNumber(const QString &text);

}  // namespace vorna
