#pragma once

#include <QtCore/QString>

#include <optional>

namespace vorna {

// The text with Devanagari digits (०–९) replaced by ASCII digits; every check of a typed
// phone number, code or amount reads its text through this, and what is sent is ASCII.
QString toAsciiDigits(const QString &text);

// The ten-digit Nepal mobile number in ASCII digits (97, 98 or 99 first; a 977 country code
// and leading zeros dropped), or none. Devanagari digits count as digits.
std::optional<QString> tryNormalizeNepalMobile(const QString &text);

bool isNepalMobileNumber(const QString &text);

// A field of whole rupees that may be left blank: blank is no amount, a whole number of 0 or
// more (Devanagari digits too, up to 15 of them) is the amount, and anything else ("1,000",
// "12.5", "-5") is not valid.
struct OptionalRupees final
{
    bool valid = true;
    std::optional<qint64> amount{};
};
OptionalRupees readOptionalRupees(const QString &text);
// The whole text is an address of the usual form: a dot-atom local part and a domain of
// two or more labels.
bool isValidEmail(const QString &text);
// A match at the start counts: a text that only begins validly passes.
bool isValidUrl(const QString &text);
// The whole text is words of letters (any script, with their marks) joined by single
// blanks, the first of two characters or more; digits and symbols are refused.
bool isValidName(const QString &text);
// The whole text is one decimal number in ASCII digits: an optional sign, digits with an
// optional fraction (or a fraction alone) and an optional exponent.
bool isDecimalNumber(const QString &text);
// The text reads as "latitude,longitude": two decimal numbers, blanks around each allowed.
bool isCoordinatePair(const QString &text);

}  // namespace vorna
