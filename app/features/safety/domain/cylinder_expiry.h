#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace vorna {

enum class MyCylinderStatus { active, soon, expired };

// A cylinder's test stamp, a quarter letter A to D and two year digits (D·21), names the
// date its next test is due: the last day of that quarter. Two-digit years above 30 are of
// the 1900s, the others of the 2000s. Every page reads a stamp this one way.

// The date a stamp or a typed date names: the stamp form anywhere in the text ("A-12",
// "d 21", "c.31"), else three numbers split at "/", "-" or "." read day first, then month
// first ("15/08/2030", "08/15/2030"), else an ISO 8601 date ("20300131"). None for what
// does not read or names no calendar day.
std::optional<QDate> tryParseExpiryDate(const QString &text);

// The due date of a stored stamp; a year that does not read counts as the current year
// (today's), a letter other than B, C or D as A.
QDate cylinderExpiryDate(const QString &quarter, const QString &year, const QDate &today);

// Expired from the day after the due date; soon from 90 calendar days before it.
MyCylinderStatus cylinderStatus(const QDate &expiry, const QDate &today);
bool isExpiredOn(const QDate &expiry, const QDate &today);

// Today on the device's own clock (the app's clock).
QDate deviceToday();

}  // namespace vorna
