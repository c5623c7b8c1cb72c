#pragma once

#include <QDate>

#include <optional>

namespace vorna {

// A date of the Bikram Sambat calendar; month 1 is Baisakh.
struct BikramSambatDate final
{
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const BikramSambatDate &) const = default;
};

// The Bikram Sambat date of a Gregorian date, from the official month-length table; none
// outside the years the table holds (or for an invalid date).
std::optional<BikramSambatDate> toBikramSambat(const QDate &date);
// The Gregorian date of a Bikram Sambat date; none for a date the table does not hold.
std::optional<QDate> fromBikramSambat(const BikramSambatDate &date);

// "d MMMM yyyy" of the server's business date ("2025-03-05"): month names in Latin letters,
// or Devanagari month names and digits when nepali. A text that is not three integers joined
// by "-", no valid date, or a date outside the table is given back unchanged.
QString formatBusinessDateBs(const QString &text, bool nepali);

}  // namespace vorna
